/*
 * Encodes and reads the data of the I/O system's commands 74, 84 and 77 and of command 31's
 * extended number, used by the host and by the simulated system alike. Two-byte fields are
 * big-endian through PutWord and Word. Each reader of a reply first passes it through Accepted,
 * which drops the two status bytes and refuses an error code or a reply too short for its required
 * fields; fields after a short reply's end keep their defaults. Frames inside command 77 travel
 * without their check byte: FrameBytes removes it after EncodeFrame, and ReadFrameBytes computes
 * it again so that DecodeFrame can read the rest.
 */
#include "tools/hartio/wire/io_system.h"

#include <algorithm>

#include "tools/hartio/wire/response_codes.h"

namespace wire {
namespace {

// High byte first, e.g. 0x0102 appends 0x01 then 0x02.
void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// The caller must hold `at + 1` within `bytes`; every caller here has checked the size first.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// The reply's data after its status bytes, when the reply was not refused.
std::optional<std::span<const std::uint8_t>> Accepted(std::span<const std::uint8_t> reply_data,
                                                      std::size_t least) {
  // `least` counts bytes after the status bytes, so with `least` 5 a reply needs at least 7 bytes;
  // an error code means the reply carries no data, while success and warnings pass.
  if (reply_data.size() < kStatusBytes + least || IsErrorCode(reply_data[0])) return std::nullopt;
  return reply_data.subspan(kStatusBytes);
}

// The frame's bytes without the check byte, as command 77 carries them.
std::vector<std::uint8_t> FrameBytes(const Frame& frame) {
  std::vector<std::uint8_t> bytes = EncodeFrame(frame);
  // Drops EncodeFrame's last byte, the check byte, which command 77 does not carry.
  bytes.pop_back();
  return bytes;
}

// A frame from the bytes command 77 carries (no check byte), which must hold exactly one.
std::optional<Frame> ReadFrameBytes(std::span<const std::uint8_t> bytes) {
  // The carried bytes must begin at the frame's first byte; an empty span, or one whose first byte
  // is a preamble, is refused.
  if (bytes.empty() || bytes[0] == kPreamble) return std::nullopt;
  std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
  // The check byte is computed over exactly these bytes, so DecodeFrame's check always matches and
  // any error it reports concerns the frame's layout.
  whole.push_back(CheckByte(bytes));
  DecodedFrame decoded = DecodeFrame(whole);
  if (decoded.error != FrameError::None) return std::nullopt;
  return std::move(decoded.frame);
}

}  // namespace

// Fields in order: cards, channels per card, sub-devices per channel, devices detected as a
// big-endian word, then delayed responses, master mode and retries.
std::vector<std::uint8_t> EncodeCapabilities(const IoSystemCapabilities& capabilities) {
  std::vector<std::uint8_t> out = {capabilities.cards, capabilities.channels_per_card,
                                   capabilities.sub_devices_per_channel};
  PutWord(out, capabilities.devices_detected);
  out.push_back(capabilities.delayed_responses);
  out.push_back(capabilities.master_mode);
  out.push_back(capabilities.retries);
  return out;
}

std::optional<IoSystemCapabilities> ReadCapabilities(std::span<const std::uint8_t> reply_data) {
  // Older I/O systems end the reply after the count of devices.
  const auto data = Accepted(reply_data, 5);
  if (!data) return std::nullopt;
  IoSystemCapabilities capabilities;
  capabilities.cards = (*data)[0];
  capabilities.channels_per_card = (*data)[1];
  capabilities.sub_devices_per_channel = (*data)[2];
  capabilities.devices_detected = Word(*data, 3);
  // When the reply is shorter, delayed responses, master mode and retries stay 0.
  if (data->size() >= kIoSystemCapabilitiesBytes) {
    capabilities.delayed_responses = (*data)[5];
    capabilities.master_mode = (*data)[6];
    capabilities.retries = (*data)[7];
  }
  return capabilities;
}

LongAddress SubDeviceSummary::Address() const {
  // The device type's high byte and low byte become the first two arguments, followed by the
  // 24-bit device id.
  return DeviceLongAddress(static_cast<std::uint8_t>(device_type >> 8),
                           static_cast<std::uint8_t>(device_type), device_id);
}

// Offsets: index 0 and 1, card 2, channel 3, manufacturer 4 and 5, device type 6 and 7, device id
// 8 to 10 (the top byte of the 32-bit field is dropped), universal revision 11, long tag 12 to 43,
// device revision 44, profile 45, private label 46 and 47.
std::vector<std::uint8_t> EncodeSummary(const SubDeviceSummary& summary) {
  std::vector<std::uint8_t> out;
  out.reserve(kSubDeviceSummaryBytes);
  PutWord(out, summary.index);
  out.push_back(summary.card);
  out.push_back(summary.channel);
  PutWord(out, summary.manufacturer);
  PutWord(out, summary.device_type);
  out.push_back(static_cast<std::uint8_t>(summary.device_id >> 16));
  out.push_back(static_cast<std::uint8_t>(summary.device_id >> 8));
  out.push_back(static_cast<std::uint8_t>(summary.device_id));
  out.push_back(summary.universal_revision);
  std::string tag = summary.long_tag.substr(0, kLongTagBytes);
  // A longer tag is cut to 32 bytes and a shorter one padded with NULs: a 6-character tag is
  // followed by 26 NULs, which ReadSummary removes again.
  tag.resize(kLongTagBytes, '\0');
  out.insert(out.end(), tag.begin(), tag.end());
  out.push_back(summary.device_revision);
  out.push_back(summary.device_profile);
  PutWord(out, summary.private_label);
  return out;
}

std::optional<SubDeviceSummary> ReadSummary(std::span<const std::uint8_t> reply_data) {
  // Before the long tag the summary is whole enough to reach the device.
  const auto data = Accepted(reply_data, 12);
  if (!data) return std::nullopt;
  SubDeviceSummary summary;
  summary.index = Word(*data, 0);
  summary.card = (*data)[2];
  summary.channel = (*data)[3];
  summary.manufacturer = Word(*data, 4);
  summary.device_type = Word(*data, 6);
  summary.device_id = (static_cast<std::uint32_t>((*data)[8]) << 16) |
                      (static_cast<std::uint32_t>((*data)[9]) << 8) | (*data)[10];
  summary.universal_revision = (*data)[11];
  // The tag is read only when all 32 of its bytes are present; otherwise it stays empty.
  if (data->size() >= 12 + kLongTagBytes) {
    summary.long_tag.assign(data->begin() + 12, data->begin() + 12 + kLongTagBytes);
    // For an all-NUL tag find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole tag is
    // erased.
    summary.long_tag.erase(summary.long_tag.find_last_not_of('\0') + 1);
  }
  // The last three fields need all 48 bytes, up to the private label at 46 and 47.
  if (data->size() >= kSubDeviceSummaryBytes) {
    summary.device_revision = (*data)[44];
    summary.device_profile = (*data)[45];
    summary.private_label = Word(*data, 46);
  }
  return summary;
}

std::vector<std::uint8_t> SubDeviceIndexRequest(std::uint16_t index) {
  std::vector<std::uint8_t> out;
  // E.g. index 3 becomes the bytes 0x00 0x03.
  PutWord(out, index);
  return out;
}

std::vector<std::uint8_t> EncodeSubDeviceRequest(const SubDeviceFrame& request) {
  // A request carries card, channel and preamble count before the frame's bytes.
  std::vector<std::uint8_t> out = {request.where.card, request.where.channel, request.preambles};
  const std::vector<std::uint8_t> frame = FrameBytes(request.frame);
  out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

std::vector<std::uint8_t> EncodeSubDeviceReply(const SubDeviceFrame& reply) {
  // A reply carries no preamble count: only card and channel before the frame.
  std::vector<std::uint8_t> out = {reply.where.card, reply.where.channel};
  const std::vector<std::uint8_t> frame = FrameBytes(reply.frame);
  out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

std::optional<SubDeviceFrame> ReadSubDeviceRequest(std::span<const std::uint8_t> data) {
  // The first three bytes are card, channel and preambles; everything after them must decode as
  // one frame.
  if (data.size() < 3) return std::nullopt;
  std::optional<Frame> frame = ReadFrameBytes(data.subspan(3));
  if (!frame) return std::nullopt;
  return SubDeviceFrame{{data[0], data[1]}, data[2], std::move(*frame)};
}

std::optional<SubDeviceFrame> ReadSubDeviceReply(std::span<const std::uint8_t> reply_data) {
  const auto data = Accepted(reply_data, 2);
  if (!data) return std::nullopt;
  std::optional<Frame> frame = ReadFrameBytes(data->subspan(2));
  if (!frame) return std::nullopt;
  // A reply has no preamble byte, so the result's preambles are set to 0.
  return SubDeviceFrame{{(*data)[0], (*data)[1]}, 0, std::move(*frame)};
}

std::vector<std::uint8_t> ExtendedRequest(std::uint16_t command,
                                          std::span<const std::uint8_t> data) {
  // Sized at once: growing a two-byte vector by an insert trips GCC 12's bounds warning at -O2.
  std::vector<std::uint8_t> out(kExtendedNumberBytes + data.size());
  // The two-byte number comes first, high byte first: command 1024 gives 0x04 0x00, followed by
  // `data`.
  out[0] = static_cast<std::uint8_t>(command >> 8);
  out[1] = static_cast<std::uint8_t>(command);
  std::copy(data.begin(), data.end(), out.begin() + kExtendedNumberBytes);
  return out;
}

std::optional<ExtendedData> ReadExtended(std::span<const std::uint8_t> data) {
  if (data.size() < kExtendedNumberBytes) return std::nullopt;
  // The returned span points into `data`, so it remains valid only while the caller's bytes do.
  return ExtendedData{Word(data, 0), data.subspan(kExtendedNumberBytes)};
}

}  // namespace wire
