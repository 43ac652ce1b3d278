#pragma once

// The direct PDU of HART-IP version 2 (message id 4): HART commands without the token-passing
// frame. A request's body is the device status and the extended device status (both zero from a
// host), then its commands back to back, each a 16-bit command number, a byte count and the data.
// The response repeats the layout with the device's status bytes, and each command's byte count
// covers its response code and its data (there is no device status byte per command).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hartip {

inline constexpr std::size_t kDirectStatusSize = 2;     // device status, extended device status
inline constexpr std::size_t kDirectCommandHeader = 3;  // command number (2 bytes), byte count

struct DirectCommand {
  std::uint16_t number = 0;
  std::vector<std::uint8_t> data;  // a request's data; a response's response code and data
};

struct DirectPdu {
  std::uint8_t device_status = 0;
  std::uint8_t extended_status = 0;
  std::vector<DirectCommand> commands;
};

// Nothing when the body is shorter than its status bytes or a command's byte count runs past its
// end.
std::optional<DirectPdu> DecodeDirectPdu(std::span<const std::uint8_t> body);
std::vector<std::uint8_t> EncodeDirectPdu(const DirectPdu& pdu);
// The bytes that `command` takes in a body.
std::size_t EncodedSize(const DirectCommand& command);

}  // namespace hartip
