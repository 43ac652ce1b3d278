#include "tools/hartio/wire/device_identity.h"

#include <cstdio>

namespace wire {
namespace {

constexpr std::uint8_t kExpansionCode = 254;
constexpr std::uint8_t kCommunicationError = 0x80;
constexpr std::uint8_t kRevisionSeven = 7;
// Offsets in the reply data, the two status bytes included.
constexpr std::size_t kExpansionAt = 2;
constexpr std::size_t kTypeAt = 3;  // manufacturer and device type, or the expanded type
constexpr std::size_t kRequestPreamblesAt = 5;
constexpr std::size_t kUniversalRevisionAt = 6;
constexpr std::size_t kDeviceRevisionAt = 7;
constexpr std::size_t kSoftwareRevisionAt = 8;
constexpr std::size_t kHardwareAt = 9;
constexpr std::size_t kFlagsAt = 10;
constexpr std::size_t kDeviceIdAt = 11;
constexpr std::size_t kHartFiveSize = 14;
constexpr std::size_t kResponsePreamblesAt = 14;
constexpr std::size_t kManufacturerSevenAt = 19;
constexpr std::size_t kHartSevenSize = 21;

std::uint16_t Word(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}

}  // namespace

std::optional<DeviceIdentity> ReadIdentity(std::span<const std::uint8_t> data) {
  if (data.size() < kHartFiveSize || (data[0] & kCommunicationError) != 0 ||
      data[kExpansionAt] != kExpansionCode) {
    return std::nullopt;
  }
  DeviceIdentity identity;
  identity.request_preambles = data[kRequestPreamblesAt];
  identity.universal_revision = data[kUniversalRevisionAt];
  identity.device_revision = data[kDeviceRevisionAt];
  identity.software_revision = data[kSoftwareRevisionAt];
  identity.hardware_revision = static_cast<std::uint8_t>(data[kHardwareAt] >> 3);
  identity.physical_signaling = static_cast<std::uint8_t>(data[kHardwareAt] & 0x07);
  identity.flags = data[kFlagsAt];
  identity.device_id = (static_cast<std::uint32_t>(data[kDeviceIdAt]) << 16) |
                       (static_cast<std::uint32_t>(data[kDeviceIdAt + 1]) << 8) |
                       data[kDeviceIdAt + 2];
  if (identity.universal_revision >= kRevisionSeven && data.size() >= kHartSevenSize) {
    identity.device_type = Word(data, kTypeAt);
    identity.manufacturer = Word(data, kManufacturerSevenAt);
  } else {
    identity.manufacturer = data[kTypeAt];
    identity.device_type = data[kTypeAt + 1];
  }
  if (data.size() > kResponsePreamblesAt) identity.response_preambles = data[kResponsePreamblesAt];
  // Either way the address takes the two type bytes as they were sent.
  identity.long_address =
      wire::DeviceLongAddress(data[kTypeAt], data[kTypeAt + 1], identity.device_id);
  return identity;
}

std::string DescribeType(const DeviceIdentity& identity) {
  return "manufacturer " + std::to_string(identity.manufacturer) + ", device type " +
         std::to_string(identity.device_type) + ", device revision " +
         std::to_string(identity.device_revision) + ", universal revision " +
         std::to_string(identity.universal_revision);
}

std::string HexAddress(const wire::LongAddress& address) {
  std::string text;
  for (std::uint8_t byte : address) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

}  // namespace wire
