#pragma once

// The device's variables that the simulated device and the host name in their own code, each
// named here once.

#include <string_view>

namespace device {

// The two status bytes of the last reply.
inline constexpr std::string_view kResponseCodeVariable = "response_code";
inline constexpr std::string_view kDeviceStatusVariable = "device_status";

}  // namespace device
