#pragma once

// The layouts of the commands an I/O system (a gateway, a multiplexer) answers for the devices
// behind it, read and written by both ends: the system says what it holds (74), names each
// device by an index (84; index 0 is the system itself), and passes a whole frame on to a device
// on one of its channels (77). Offsets count in the data after the two status bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/wire/frame.h"

namespace wire {

// Command 74's reply.
struct IoSystemCapabilities {
  std::uint8_t cards = 0;
  std::uint8_t channels_per_card = 0;
  std::uint8_t sub_devices_per_channel = 0;
  std::uint16_t devices_detected = 0;  // the I/O system itself included
  std::uint8_t delayed_responses = 0;
  std::uint8_t master_mode = 0;  // 1: the system talks to its devices as primary master
  std::uint8_t retries = 0;
};
inline constexpr std::size_t kIoSystemCapabilitiesBytes = 9;

std::vector<std::uint8_t> EncodeCapabilities(const IoSystemCapabilities& capabilities);
// From a reply's data, status bytes first; nothing after a refusal or when too short.
std::optional<IoSystemCapabilities> ReadCapabilities(std::span<const std::uint8_t> reply_data);

// Command 84: a sub-device's identity summary, asked for by its index (two bytes).
inline constexpr std::size_t kSubDeviceIndexBytes = 2;
inline constexpr std::size_t kLongTagBytes = 32;
struct SubDeviceSummary {
  std::uint16_t index = 0;
  std::uint8_t card = 0;
  std::uint8_t channel = 0;
  std::uint16_t manufacturer = 0;
  // A HART 5 or 6 device's manufacturer code and device type, or a HART 7 expanded type.
  std::uint16_t device_type = 0;
  std::uint32_t device_id = 0;
  std::uint8_t universal_revision = 0;
  std::string long_tag;  // trailing NULs dropped
  std::uint8_t device_revision = 0;
  std::uint8_t device_profile = 0;
  std::uint16_t private_label = 0;

  // Its long address: the low 14 bits of the device type field and the device id.
  LongAddress Address() const;
};
inline constexpr std::size_t kSubDeviceSummaryBytes = 48;

std::vector<std::uint8_t> EncodeSummary(const SubDeviceSummary& summary);
std::optional<SubDeviceSummary> ReadSummary(std::span<const std::uint8_t> reply_data);
// Command 84's request for the device at `index`.
std::vector<std::uint8_t> SubDeviceIndexRequest(std::uint16_t index);

// Where a device sits behind an I/O system.
struct IoChannel {
  std::uint8_t card = 0;
  std::uint8_t channel = 0;
  friend bool operator==(const IoChannel&, const IoChannel&) = default;
};

// Command 77: a frame for the device on a channel, and its reply. The request carries the
// preambles to send before the frame; the reply carries none.
struct SubDeviceFrame {
  IoChannel where;
  std::uint8_t preambles = 5;  // requests only
  Frame frame;                 // without its check byte
};
std::vector<std::uint8_t> EncodeSubDeviceRequest(const SubDeviceFrame& request);
std::vector<std::uint8_t> EncodeSubDeviceReply(const SubDeviceFrame& reply);
// From the request's data, or from a reply's data (status bytes first); nothing when the bytes
// do not hold a whole frame.
std::optional<SubDeviceFrame> ReadSubDeviceRequest(std::span<const std::uint8_t> data);
std::optional<SubDeviceFrame> ReadSubDeviceReply(std::span<const std::uint8_t> reply_data);

// Command 75: poll the device at a polling address on a channel; the reply is its command 0's.
inline constexpr std::size_t kPollSubDeviceBytes = 3;

// The data of command 31 for an extended command, and the number and data it carries.
std::vector<std::uint8_t> ExtendedRequest(std::uint16_t command,
                                          std::span<const std::uint8_t> data);
struct ExtendedData {
  std::uint16_t command = 0;
  std::span<const std::uint8_t> data;
};
std::optional<ExtendedData> ReadExtended(std::span<const std::uint8_t> data);

}  // namespace wire
