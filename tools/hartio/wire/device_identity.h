#pragma once

// Who a device is, as its reply to command 0 (or 11) tells it: the codes that name its type,
// its revisions, the preambles it asks of a master and its device id, from which its long
// address follows. HART 5 and 6 devices give an 8-bit manufacturer code and device type; a
// HART 7 device gives an expanded 16-bit device type and its manufacturer code further on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/wire/frame.h"

namespace wire {

using wire::kReadUniqueIdentifier;
using wire::kReadUniqueIdentifierWithTag;

// The most characters of a tag (HART 5: eight, packed into six bytes).
inline constexpr std::size_t kTagCharacters = 8;

struct DeviceIdentity {
  std::uint16_t manufacturer = 0;
  std::uint16_t device_type = 0;
  std::uint8_t request_preambles = 0;  // what a master must send before a request
  std::uint8_t universal_revision = 0;
  std::uint8_t device_revision = 0;
  std::uint8_t software_revision = 0;
  std::uint8_t hardware_revision = 0;
  std::uint8_t physical_signaling = 0;
  std::uint8_t flags = 0;
  std::uint32_t device_id = 0;
  // What the device sends before a reply (HART 6 and later; command 59 changes it).
  std::optional<std::uint8_t> response_preambles;
  // The device's long address, master and burst bits clear.
  wire::LongAddress long_address{};
  // HART 7 only.
  std::uint8_t max_device_variables = 0;
  std::uint16_t configuration_changes = 0;
  std::uint8_t extended_status = 0;
  std::uint16_t private_label = 0;
  std::uint8_t device_profile = 0;

  friend bool operator==(const DeviceIdentity&, const DeviceIdentity&) = default;
};

// A flag of command 0 (HART 7): the device bridges to devices behind it, an I/O system that
// answers commands 74 and 84 for them (io_system.h).
inline constexpr std::uint8_t kProtocolBridgeFlag = 0x04;
inline constexpr std::uint8_t kUniversalRevisionSeven = 7;
// Device profile (HART 7): an I/O system.
inline constexpr std::uint8_t kIoSystemProfile = 4;

constexpr bool IsIoSystem(const DeviceIdentity& identity) {
  return identity.universal_revision >= kUniversalRevisionSeven &&
         (identity.flags & kProtocolBridgeFlag) != 0;
}

// The data of a reply to command 0 after its status bytes: HART 7's layout for a device of
// universal revision 7 or later, HART 5's before.
std::vector<std::uint8_t> EncodeIdentity(const DeviceIdentity& identity);

// The identity in a reply's data (response code and device status first); nothing when the
// data holds none: a communication error, a refusal, a reply too short or without the
// expansion code 254 where command 0's layout has it.
std::optional<DeviceIdentity> ReadIdentity(std::span<const std::uint8_t> reply_data);

// "manufacturer 17, device type 83, device revision 5, universal revision 5"
std::string DescribeType(const DeviceIdentity& identity);

// The five bytes of a long address in hexadecimal: "11 53 01 96 51".
std::string HexAddress(const wire::LongAddress& address);

}  // namespace wire
