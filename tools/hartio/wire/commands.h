#pragma once

// The numbers of the HART commands that hosts and devices of this project use by number, beside
// the commands that the component defines.

#include <cstddef>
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

// The process values, as a host polls them and a device in burst mode sends them: the primary
// variable (its unit code and a float); the loop current and the percent of range (two floats);
// the loop current and the dynamic variables (a float of milliamperes, then up to four pairs of a
// unit code and a float); device variables with their status (a slot each).
inline constexpr std::uint8_t kReadPrimaryVariable = 1;
inline constexpr std::uint8_t kReadLoopCurrentAndPercent = 2;
inline constexpr std::uint8_t kReadDynamicVariables = 3;
inline constexpr std::uint8_t kReadDeviceVariablesWithStatus = 9;
// HART 7: a command number above 255 travels in command 31, its two bytes first in the data of
// the request and of the reply.
inline constexpr std::uint8_t kExtendedCommand = 31;
inline constexpr std::size_t kExtendedNumberBytes = 2;

// An I/O system (a gateway, a multiplexer) and the devices behind it (io_system.h).
inline constexpr std::uint8_t kReadIoSystemCapabilities = 74;
inline constexpr std::uint8_t kReadSubDeviceIdentity = 84;

// HART-IP: which published messages a client's session receives (extended commands).
inline constexpr std::uint16_t kReadClientSubscriptionSummary = 532;
inline constexpr std::uint16_t kWriteClientSubscriptionFlags = 533;

}  // namespace wire
