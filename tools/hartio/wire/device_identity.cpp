/*
 * Reads and writes the identity block of a command 0 reply. ReadIdentity takes reply data with its
 * two status bytes in front and chooses HART 7's layout or the older one by the universal revision
 * and the length present. EncodeIdentity lays the same offsets out over a zeroed buffer and then
 * drops the two status places, so it returns only the data after the status bytes. Both count
 * offsets from the response code, which is why the field offsets below start at 2. DescribeType
 * and HexAddress only format an identity for messages.
 */
#include "tools/hartio/wire/device_identity.h"

#include <cstdio>

namespace wire {
namespace {

constexpr std::uint8_t kExpansionCode = 254;
constexpr std::uint8_t kCommunicationError = 0x80;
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
// Twelve bytes after the two status bytes: the least a reply must hold to be read at all.
constexpr std::size_t kHartFiveSize = 14;
constexpr std::size_t kResponsePreamblesAt = 14;
constexpr std::size_t kMaxDeviceVariablesAt = 15;
constexpr std::size_t kConfigurationChangesAt = 16;
constexpr std::size_t kExtendedStatusAt = 18;
constexpr std::size_t kManufacturerSevenAt = 19;
// Reading the HART 7 fields up to the manufacturer code needs 21 bytes; private label and profile
// need the full 24, and a shorter HART 7 reply leaves them at zero.
constexpr std::size_t kHartSevenSize = 21;
constexpr std::size_t kPrivateLabelAt = 21;
constexpr std::size_t kDeviceProfileAt = 23;
constexpr std::size_t kWholeHartSevenSize = 24;

// A big-endian 16-bit value from data[at] and data[at + 1]; each caller has already checked the
// length, e.g. offset 19 is read only once the size is at least 21.
std::uint16_t Word(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}

}  // namespace

std::optional<DeviceIdentity> ReadIdentity(std::span<const std::uint8_t> data) {
  // A set top bit in data[0] is taken as a communication error; that, a reply under 14 bytes, or a
  // byte other than 254 at offset 2 yields nothing.
  if (data.size() < kHartFiveSize || (data[0] & kCommunicationError) != 0 ||
      data[kExpansionAt] != kExpansionCode) {
    return std::nullopt;
  }
  DeviceIdentity identity;
  identity.request_preambles = data[kRequestPreamblesAt];
  identity.universal_revision = data[kUniversalRevisionAt];
  identity.device_revision = data[kDeviceRevisionAt];
  identity.software_revision = data[kSoftwareRevisionAt];
  // The hardware byte holds the revision in its top five bits and the signaling code in the low
  // three: 0x2A gives revision 5 and signaling 2.
  identity.hardware_revision = static_cast<std::uint8_t>(data[kHardwareAt] >> 3);
  identity.physical_signaling = static_cast<std::uint8_t>(data[kHardwareAt] & 0x07);
  identity.flags = data[kFlagsAt];
  // Three bytes, most significant first: 0x12 0x34 0x56 gives 0x123456.
  identity.device_id = (static_cast<std::uint32_t>(data[kDeviceIdAt]) << 16) |
                       (static_cast<std::uint32_t>(data[kDeviceIdAt + 1]) << 8) |
                       data[kDeviceIdAt + 2];
  // A revision of 7 or more with fewer than 21 bytes goes to the else branch and is read with the
  // one-byte manufacturer and device type.
  if (identity.universal_revision >= kUniversalRevisionSeven && data.size() >= kHartSevenSize) {
    identity.device_type = Word(data, kTypeAt);
    identity.manufacturer = Word(data, kManufacturerSevenAt);
    identity.max_device_variables = data[kMaxDeviceVariablesAt];
    identity.configuration_changes = Word(data, kConfigurationChangesAt);
    identity.extended_status = data[kExtendedStatusAt];
    if (data.size() >= kWholeHartSevenSize) {
      identity.private_label = Word(data, kPrivateLabelAt);
      identity.device_profile = data[kDeviceProfileAt];
    }
  } else {
    identity.manufacturer = data[kTypeAt];
    identity.device_type = data[kTypeAt + 1];
  }
  // Set only when the reply reaches offset 14, so a 14-byte reply leaves it empty.
  if (data.size() > kResponsePreamblesAt) identity.response_preambles = data[kResponsePreamblesAt];
  // Either way the address takes the two type bytes as they were sent.
  identity.long_address =
      wire::DeviceLongAddress(data[kTypeAt], data[kTypeAt + 1], identity.device_id);
  return identity;
}

std::vector<std::uint8_t> EncodeIdentity(const DeviceIdentity& identity) {
  const bool seven = identity.universal_revision >= kUniversalRevisionSeven;
  // Laid out with the status bytes first, as the offsets count, and cut off at the end.
  std::vector<std::uint8_t> data(seven ? kWholeHartSevenSize : kResponsePreamblesAt, 0);
  data[kExpansionAt] = kExpansionCode;
  const auto put_word = [&data](std::size_t at, std::uint16_t value) {
    data[at] = static_cast<std::uint8_t>(value >> 8);
    data[at + 1] = static_cast<std::uint8_t>(value);
  };
  if (seven) {
    put_word(kTypeAt, identity.device_type);
  } else {
    data[kTypeAt] = static_cast<std::uint8_t>(identity.manufacturer);
    data[kTypeAt + 1] = static_cast<std::uint8_t>(identity.device_type);
  }
  data[kRequestPreamblesAt] = identity.request_preambles;
  data[kUniversalRevisionAt] = identity.universal_revision;
  data[kDeviceRevisionAt] = identity.device_revision;
  data[kSoftwareRevisionAt] = identity.software_revision;
  // Any bits of hardware_revision above the low five are lost by the cast.
  data[kHardwareAt] = static_cast<std::uint8_t>((identity.hardware_revision << 3) |
                                                (identity.physical_signaling & 7));
  data[kFlagsAt] = identity.flags;
  data[kDeviceIdAt] = static_cast<std::uint8_t>(identity.device_id >> 16);
  data[kDeviceIdAt + 1] = static_cast<std::uint8_t>(identity.device_id >> 8);
  data[kDeviceIdAt + 2] = static_cast<std::uint8_t>(identity.device_id);
  if (seven) {
    // An identity with no response preambles, such as one read from a short reply, sends its
    // request preambles in their place.
    data[kResponsePreamblesAt] = identity.response_preambles.value_or(identity.request_preambles);
    data[kMaxDeviceVariablesAt] = identity.max_device_variables;
    put_word(kConfigurationChangesAt, identity.configuration_changes);
    data[kExtendedStatusAt] = identity.extended_status;
    put_word(kManufacturerSevenAt, identity.manufacturer);
    put_word(kPrivateLabelAt, identity.private_label);
    data[kDeviceProfileAt] = identity.device_profile;
  }
  // Drops the two zero places that only kept the offsets in line with ReadIdentity's.
  data.erase(data.begin(), data.begin() + kExpansionAt);
  return data;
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
    // Each byte becomes two uppercase hex digits, with a space before all but the first: {0x11,
    // 0x53} gives "11 53"; pair holds the two digits and the terminator.
    std::snprintf(pair, sizeof pair, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

}  // namespace wire
