#pragma once

// The numbers of the HART commands that hosts and devices of this project use by number, beside
// the commands that the component defines.

#include <cstdint>

namespace wire {

// Finding and identifying a device.
inline constexpr std::uint8_t kReadUniqueIdentifier = 0;
inline constexpr std::uint8_t kReadUniqueIdentifierWithTag = 11;
// Command 11 is the one command that reaches every device at the broadcast address, and the one
// that a device leaves unanswered on purpose: only the device with the tag it carries answers, the
// others stay silent, and a host takes their silence as "no such device" rather than a failure.
constexpr bool AddressedByTag(std::uint8_t command) {
  return command == kReadUniqueIdentifierWithTag;
}

// The loop current and the dynamic variables: a float of milliamperes, then up to four pairs of a
// unit code and a float.
inline constexpr std::uint8_t kReadDynamicVariables = 3;
// An I/O system and the devices behind it.
inline constexpr std::uint8_t kReadIoSystemCapabilities = 74;
inline constexpr std::uint8_t kReadSubDeviceIdentity = 84;

}  // namespace wire
