#pragma once

// The device's variables that the simulated device and the host name in their own code, each
// named here once.

#include <cstddef>
#include <string>
#include <string_view>

namespace device::variable {

// The two status bytes of the last reply.
inline constexpr std::string_view kResponseCode = "response_code";
inline constexpr std::string_view kDeviceStatus = "device_status";
// The transmitter-specific status: bytes 0 to 24, each a variable of its own.
inline constexpr std::size_t kTransmitterStatusBytes = 25;
inline std::string TransmitterStatusByte(std::size_t byte) {
  return "xmtr_specific_status_" + std::to_string(byte);
}

// Identity and addressing.
inline constexpr std::string_view kManufacturerId = "manufacturer_id";
inline constexpr std::string_view kDeviceType = "device_type";
inline constexpr std::string_view kDeviceId = "device_id";
inline constexpr std::string_view kTag = "tag";
inline constexpr std::string_view kUniversalRevision = "universal_revision";
inline constexpr std::string_view kDeviceRevision = "transmitter_revision";
inline constexpr std::string_view kSoftwareRevision = "software_revision";
inline constexpr std::string_view kHardwareRevision = "hardware_revision";
// What the device keeps about itself for the plant: its description, a message, a date.
inline constexpr std::string_view kDescriptor = "descriptor";
inline constexpr std::string_view kMessage = "message";
inline constexpr std::string_view kDate = "date";
// The host's summary of the device status, as its post-read action computes it.
inline constexpr std::string_view kHeaderStatus = "header_status";
inline constexpr std::string_view kPollingAddress = "polling_address";
inline constexpr std::string_view kWriteProtect = "write_protect";
// The access lock: the code a user enters, the private code that unlocks, the state it leaves
// and the count of codes entered.
inline constexpr std::string_view kAccessCode = "HMIACCESSCODE";
inline constexpr std::string_view kPrivateCode = "HMIPRIVATECODE";
inline constexpr std::string_view kAccessState = "HMISTATELOCKING";
inline constexpr std::string_view kAccessCodeCounter = "HMIACCESSCODECOUNTER";
// The current output: which trim point is chosen, and which transmitter variable it carries.
inline constexpr std::string_view kTrimSelection = "CURROUTPADJSEL";
inline constexpr std::string_view kPrimaryAssignment = "CURROUTPASSIGN";

}  // namespace device::variable
