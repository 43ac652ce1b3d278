/*
 * Reads bytes in two states: seeking preambles and a readable delimiter, then collecting until the
 * length the header gives, when the codec decodes the frame.
 */
#include "tools/hartio/serial/frame_reader.h"

#include "tools/hartio/serial/line_timing.h"

namespace serial {
namespace {

constexpr std::uint8_t kLongAddressBit = 0x80;
constexpr std::uint8_t kExpansionBits = 0x60;
constexpr int kExpansionShift = 5;
constexpr std::uint8_t kPhysicalLayerBits = 0x18;
constexpr std::uint8_t kFrameTypeBits = 0x07;

bool KnownDelimiter(std::uint8_t delimiter) {
  const std::uint8_t type = delimiter & kFrameTypeBits;
  return (delimiter & kPhysicalLayerBits) == 0 &&
         (type == static_cast<std::uint8_t>(wire::FrameKind::Burst) ||
          type == static_cast<std::uint8_t>(wire::FrameKind::MasterToDevice) ||
          type == static_cast<std::uint8_t>(wire::FrameKind::DeviceToMaster));
}

}  // namespace

bool FrameReader::Push(std::uint8_t byte) {
  if (!in_frame_) {
    if (byte == wire::kPreamble) {
      ++run_;
    } else if (run_ >= kStartOfMessagePreambles && KnownDelimiter(byte)) {
      in_frame_ = true;
      preambles_ = run_;
      run_ = 0;
      bytes_.assign(1, byte);
      const std::size_t address = (byte & kLongAddressBit) != 0 ? wire::kLongAddressSize : 1;
      const std::size_t expansion = (byte & kExpansionBits) >> kExpansionShift;
      // Delimiter, address (one byte or long), expansion bytes from delimiter bits 5 and 6,
      // command and byte count: a short frame without expansion has 4.
      header_ = 1 + address + expansion + 2;
      length_ = 0;
    } else {
      // A byte that neither extends a preamble run nor starts a frame counts as noise along with
      // the run before it.
      noise_ += run_ + 1;
      run_ = 0;
    }
    return false;
  }
  bytes_.push_back(byte);
  // The header's last byte is the data count; data and a check byte follow, so count 3 after a
  // 4-byte header makes 8 bytes.
  if (length_ == 0 && bytes_.size() == header_) length_ = header_ + byte + 1;
  if (length_ == 0 || bytes_.size() < length_) return false;
  // The frame's layout is the codec's: the reader only finds where a frame begins and ends.
  const wire::DecodedFrame decoded = wire::DecodeFrame(bytes_);
  frame_ = decoded.frame;
  check_ok_ = decoded.error == wire::FrameError::None;
  in_frame_ = false;
  return true;
}

void FrameReader::DropFrame() {
  in_frame_ = false;
  run_ = 0;
}

}  // namespace serial
