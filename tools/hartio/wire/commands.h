#pragma once

// The numbers of the HART commands that hosts and devices of this project use by number, beside
// the commands that the component defines.

#include <cstddef>
#include <cstdint>

namespace wire {

// Finding and identifying a device.
inline constexpr std::uint8_t kReadUniqueIdentifier = 0;
inline constexpr std::uint8_t kReadUniqueIdentifierWithTag = 11;
// HART 7: the same by the 32-character long tag.
inline constexpr std::uint8_t kReadUniqueIdentifierWithLongTag = 21;
// Commands 11 and 21 are the commands that reach every device at the broadcast address, and the
// ones that a device leaves unanswered on purpose: only the device with the tag it carries
// answers, the others stay silent, and a host takes their silence as "no such device" rather than
// a failure. A HART 5 device has no command 21 and stays silent to it as well.
constexpr bool AddressedByTag(std::uint8_t command) {
  return command == kReadUniqueIdentifierWithTag || command == kReadUniqueIdentifierWithLongTag;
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
inline constexpr std::uint8_t kPollSubDevice = 75;
inline constexpr std::uint8_t kSendCommandToSubDevice = 77;
inline constexpr std::uint8_t kReadSubDeviceIdentity = 84;
inline constexpr std::uint8_t kReadIoChannelStatistics = 85;
inline constexpr std::uint8_t kSetRealTimeClock = 89;
inline constexpr std::uint8_t kReadRealTimeClock = 90;

// Burst mode: a device that sends one command's reply on its own, period after period.
inline constexpr std::uint8_t kWriteBurstPeriod = 103;
inline constexpr std::uint8_t kReadBurstModeConfiguration = 105;
inline constexpr std::uint8_t kWriteBurstModeCommandNumber = 108;
inline constexpr std::uint8_t kBurstModeControl = 109;
constexpr bool ChangesBurstMode(std::uint8_t command) {
  return command == kWriteBurstPeriod || command == kWriteBurstModeCommandNumber ||
         command == kBurstModeControl;
}

// HART-IP: which published messages a client's session receives (extended commands).
inline constexpr std::uint16_t kReadClientSubscriptionSummary = 532;
inline constexpr std::uint16_t kWriteClientSubscriptionFlags = 533;

}  // namespace wire
