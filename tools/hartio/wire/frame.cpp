/*
 * Builds, checks and parses HART frames at the byte level. EncodeFrame writes the delimiter from
 * the address form, expansion count and kind, then the address, expansion, command, byte count and
 * data, and ends with CheckByte over all of it. DecodeFrame walks the same layout back after
 * skipping preambles and reports the first rule the bytes break. The address helpers build and
 * compare long addresses by the 38 bits that name a device, masking off the master and burst bits
 * of the first byte.
 */
#include "tools/hartio/wire/frame.h"

#include <stdexcept>

namespace wire {
namespace {

// Delimiter layout: bit 7 long address, bits 5 and 6 the number of expansion bytes, bits 3 and 4
// the physical layer (only zero is accepted), bits 0 to 2 the frame kind.
constexpr std::uint8_t kLongAddressBit = 0x80;
constexpr int kExpansionShift = 5;
constexpr std::uint8_t kExpansionBits = 0x60;
constexpr std::uint8_t kPhysicalLayerBits = 0x18;
constexpr std::uint8_t kFrameTypeBits = 0x07;

// Only the three FrameKind values pass; any other low three bits make the delimiter unknown.
bool KnownKind(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(FrameKind::Burst) ||
         type == static_cast<std::uint8_t>(FrameKind::MasterToDevice) ||
         type == static_cast<std::uint8_t>(FrameKind::DeviceToMaster);
}

}  // namespace

LongAddress DeviceLongAddress(std::uint8_t manufacturer, std::uint8_t device_type,
                              std::uint32_t device_id) {
  // Only the low six bits of the manufacturer code are kept: 0x51 gives a first byte of 0x11.
  return {static_cast<std::uint8_t>(manufacturer & kAddressBitsOfFirstByte), device_type,
          static_cast<std::uint8_t>(device_id >> 16), static_cast<std::uint8_t>(device_id >> 8),
          static_cast<std::uint8_t>(device_id)};
}

Frame BurstFrame(const LongAddress& address, std::uint8_t command, std::vector<std::uint8_t> data) {
  Frame frame;
  frame.kind = FrameKind::Burst;
  frame.address = address;
  // The given master and burst bits are replaced: the first byte keeps its address bits and gets
  // both 0x80 and 0x40; the frame keeps Frame's default long form.
  frame.address[0] = static_cast<std::uint8_t>((address[0] & kAddressBitsOfFirstByte) |
                                               kPrimaryMaster | kBurstMode);
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

bool SameDevice(const LongAddress& a, const LongAddress& b) {
  // First bytes compare on their low six bits only; the other four bytes must match exactly.
  if ((a[0] & kAddressBitsOfFirstByte) != (b[0] & kAddressBitsOfFirstByte)) return false;
  for (std::size_t i = 1; i < kLongAddressSize; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool IsBroadcast(const LongAddress& address) {
  // Compared with a zero-initialised address, so an address whose only set bits are master or
  // burst still counts as broadcast.
  return SameDevice(address, LongAddress{});
}

std::uint8_t CheckByte(std::span<const std::uint8_t> bytes) {
  std::uint8_t check = 0;
  // An empty span gives 0.
  for (std::uint8_t byte : bytes) check ^= byte;
  return check;
}

std::vector<std::uint8_t> EncodeFrame(const Frame& frame) {
  if (frame.data.size() > kMaxDataSize) throw std::length_error("HART frame data over 255 bytes");
  if (frame.expansion.size() > kMaxExpansionBytes) {
    throw std::length_error("HART frame with more than three expansion bytes");
  }
  std::vector<std::uint8_t> out;
  // Delimiter, address, expansion, command, byte count, data and check byte.
  out.reserve(1 + kLongAddressSize + frame.expansion.size() + 2 + frame.data.size() + 1);
  // The expansion size, at most 3 after the check above, fits the two bits at 5 and 6.
  out.push_back(static_cast<std::uint8_t>((frame.long_address ? kLongAddressBit : 0) |
                                          (frame.expansion.size() << kExpansionShift) |
                                          static_cast<std::uint8_t>(frame.kind)));
  // A short frame sends address[0] as it stands, master and burst bits included.
  const std::size_t address_size = frame.long_address ? kLongAddressSize : 1;
  out.insert(out.end(), frame.address.begin(),
             frame.address.begin() + static_cast<std::ptrdiff_t>(address_size));
  out.insert(out.end(), frame.expansion.begin(), frame.expansion.end());
  out.push_back(frame.command);
  out.push_back(static_cast<std::uint8_t>(frame.data.size()));
  out.insert(out.end(), frame.data.begin(), frame.data.end());
  // Computed over everything pushed so far, delimiter first: a short command 0 request to address
  // 0x80 with no data is 02 80 00 00, and its check byte is 0x02 ^ 0x80 = 0x82.
  out.push_back(CheckByte(out));
  return out;
}

std::string_view Describe(FrameError error) {
  switch (error) {
    case FrameError::None:
      return "a whole frame";
    case FrameError::NoDelimiter:
      return "no delimiter: the bytes hold no frame";
    case FrameError::TooManyPreambles:
      return "more than 20 preambles";
    case FrameError::UnknownDelimiter:
      return "unknown delimiter";
    case FrameError::Truncated:
      return "the frame ends before its byte count";
    case FrameError::DataPastEnd:
      return "the byte count reaches past the end of the frame";
    case FrameError::WrongCheckByte:
      return "wrong check byte";
    case FrameError::TrailingBytes:
      return "bytes after the check byte";
  }
  // Reached only for a value outside the enum.
  return "unknown";
}

DecodedFrame DecodeFrame(std::span<const std::uint8_t> bytes) {
  DecodedFrame result;
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] == kPreamble) ++at;
  result.preambles = at;
  // Tested before the preamble limit, so 30 preambles with nothing after them give NoDelimiter,
  // not TooManyPreambles; preambles is recorded on every return.
  if (at == bytes.size()) {
    result.error = FrameError::NoDelimiter;
    return result;
  }
  if (at > kMaxPreambles) {
    result.error = FrameError::TooManyPreambles;
    return result;
  }
  const std::span<const std::uint8_t> rest = bytes.subspan(at);
  const std::uint8_t delimiter = rest[0];
  const std::uint8_t type = delimiter & kFrameTypeBits;
  if ((delimiter & kPhysicalLayerBits) != 0 || !KnownKind(type)) {
    result.error = FrameError::UnknownDelimiter;
    return result;
  }
  Frame& frame = result.frame;
  frame.kind = static_cast<FrameKind>(type);
  frame.long_address = (delimiter & kLongAddressBit) != 0;
  const std::size_t address_size = frame.long_address ? kLongAddressSize : 1;
  const std::size_t expansion = (delimiter & kExpansionBits) >> kExpansionShift;
  // delimiter, address, expansion, command, byte count
  const std::size_t header = 1 + address_size + expansion + 2;
  // A long address without expansion needs 8 header bytes, a short one 4.
  if (rest.size() < header) {
    result.error = FrameError::Truncated;
    return result;
  }
  std::size_t i = 1;
  for (std::size_t a = 0; a < address_size; ++a) frame.address[a] = rest[i++];
  frame.expansion.assign(rest.begin() + static_cast<std::ptrdiff_t>(i),
                         rest.begin() + static_cast<std::ptrdiff_t>(i + expansion));
  i += expansion;
  frame.command = rest[i++];
  const std::size_t count = rest[i++];
  // i equals header here; after it must come count data bytes and the check byte, and the
  // subtraction cannot wrap because rest holds at least header bytes.
  if (rest.size() - header < count + 1) {
    result.error = FrameError::DataPastEnd;
    return result;
  }
  frame.data.assign(rest.begin() + static_cast<std::ptrdiff_t>(i),
                    rest.begin() + static_cast<std::ptrdiff_t>(i + count));
  i += count;
  // Example: FF FF 02 80 00 00 82 gives preambles 2, header 4, count 0, length 5, and the check
  // byte matches.
  result.length = i + 1;
  result.check_byte = rest[i];
  result.expected_check = CheckByte(rest.first(i));
  // A wrong check byte is reported ahead of trailing bytes; in both cases frame and length are
  // already filled.
  if (result.check_byte != result.expected_check) {
    result.error = FrameError::WrongCheckByte;
  } else if (rest.size() > result.length) {
    result.error = FrameError::TrailingBytes;
  }
  return result;
}

}  // namespace wire
