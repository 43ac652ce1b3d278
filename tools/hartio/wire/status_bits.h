#pragma once

// The bits of the field device status, the second of the two status bytes that every reply begins
// with, for the devices that set them and the hosts that show them.

#include <cstdint>

namespace wire {

namespace status_bit {
inline constexpr std::uint8_t kPrimaryOutOfLimits = 1;
inline constexpr std::uint8_t kOtherOutOfLimits = 2;
inline constexpr std::uint8_t kOutputSaturated = 4;
inline constexpr std::uint8_t kOutputFixed = 8;
inline constexpr std::uint8_t kMoreStatus = 16;
inline constexpr std::uint8_t kColdStart = 32;
inline constexpr std::uint8_t kConfigurationChanged = 64;
inline constexpr std::uint8_t kMalfunction = 128;
}  // namespace status_bit

}  // namespace wire
