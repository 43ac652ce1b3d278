#pragma once

// The two status bytes that every reply begins with: the variables that hold them, and the bits of
// the field device status, for the simulated device that sets them and the host that shows them.

#include <cstdint>
#include <string_view>

namespace device {

inline constexpr std::string_view kResponseCodeVariable = "response_code";
inline constexpr std::string_view kDeviceStatusVariable = "device_status";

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

}  // namespace device
