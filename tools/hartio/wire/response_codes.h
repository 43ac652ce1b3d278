#pragma once

// The status bytes that begin every reply's data, and the response codes in the first of them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wire {

// Every reply's data begins with the response code, then the field device status (status_bits.h).
inline constexpr std::size_t kStatusBytes = 2;

// A response code of the first status byte, and its text.
struct ResponseCode {
  std::uint8_t code;
  std::string_view text;
};

// Codes of the same meaning in the reply to every command.
inline constexpr ResponseCode kSuccess{0, "Success"};
inline constexpr ResponseCode kInvalidSelection{2, "Invalid selection"};
inline constexpr ResponseCode kPassedParameterTooLarge{3, "Passed parameter too large"};
inline constexpr ResponseCode kPassedParameterTooSmall{4, "Passed parameter too small"};
inline constexpr ResponseCode kTooFewDataBytes{5, "Too few data bytes received"};
inline constexpr ResponseCode kDeviceSpecificCommandError{6, "Device-specific command error"};
inline constexpr ResponseCode kInWriteProtectMode{7, "In write protect mode"};
inline constexpr ResponseCode kAccessRestricted{16, "Access restricted"};

// Codes 9 to 14 mean what each command makes them mean; these are the meanings of the universal
// and common-practice commands.
inline constexpr ResponseCode kLowerRangeValueTooHigh{9, "Lower range value too high"};
inline constexpr ResponseCode kAppliedProcessTooHigh{9, "Applied process too high"};
inline constexpr ResponseCode kNotInProperCurrentMode{9, "Not in proper current mode"};
inline constexpr ResponseCode kLowerRangeValueTooLow{10, "Lower range value too low"};
inline constexpr ResponseCode kAppliedProcessTooLow{10, "Applied process too low"};
inline constexpr ResponseCode kUpperRangeValueTooHigh{11, "Upper range value too high"};
inline constexpr ResponseCode kInMultidropMode{11, "In multidrop mode"};
inline constexpr ResponseCode kUpperRangeValueTooLow{12, "Upper range value too low"};
inline constexpr ResponseCode kRangeValuesOutOfLimits{13,
                                                      "Upper and lower range values out of limits"};
inline constexpr ResponseCode kSpanTooSmall{14, "Span too small"};
inline constexpr ResponseCode kUpperRangeValuePushedOverLimit{
    14, "New lower range value pushed upper range value over transducer limit"};

// A response code with this bit set reports a communication error the device saw in the request;
// its other bits say which.
inline constexpr std::uint8_t kCommunicationErrorBit = 0x80;

// Whether a response code is an error (the command was not run and the reply carries no data);
// the others are success or a warning with data.
constexpr bool IsErrorCode(std::uint8_t code) {
  return (code >= 1 && code <= 7) || (code >= 16 && code <= 23);
}

// Response codes that mean the same in the reply to any command, whether the command's definition
// lists them or not: a device that cannot take the request now (busy, a delayed response) or does
// not have the command at all. Hosts and the simulated devices' server share them.
inline constexpr std::uint8_t kBusy = 32;
inline constexpr std::uint8_t kDelayedResponseInitiated = 33;
inline constexpr std::uint8_t kDelayedResponseRunning = 34;
inline constexpr std::uint8_t kDelayedResponseDead = 35;
inline constexpr std::uint8_t kDelayedResponseConflict = 36;
inline constexpr std::uint8_t kCommandNotImplemented = 64;
// A warning: the reply's data did not fit where it was carried and was cut.
inline constexpr std::uint8_t kResponseTruncated = 30;

struct CommonResponseCode {
  std::uint8_t code;
  std::string_view text;
  // How long a master waits before it sends the very same request again, for a code that says the
  // device has not run it yet or runs it still; nothing for a code that is an answer.
  std::optional<std::chrono::milliseconds> ask_again_after;
};

// Busy: the device is in a function it cannot interrupt, usually over by the next request.
// A delayed response: the device runs the request in the background and gives its outcome to the
// same request sent again; one running already is asked after a longer pause, as is a conflict
// (the device runs another request's delayed response first). A dead one was dropped by the
// device: the request sent again starts it anew.
inline constexpr CommonResponseCode kCommonResponseCodes[] = {
    {kBusy, "Busy", std::chrono::milliseconds{100}},
    {kDelayedResponseInitiated, "Delayed Response Initiated", std::chrono::milliseconds{100}},
    {kDelayedResponseRunning, "Delayed Response Running", std::chrono::milliseconds{250}},
    {kDelayedResponseDead, "Delayed Response Dead", std::chrono::milliseconds{0}},
    {kDelayedResponseConflict, "Delayed Response Conflict", std::chrono::milliseconds{250}},
    {kCommandNotImplemented, "Command not implemented", std::nullopt},
};

inline std::optional<CommonResponseCode> FindCommonResponseCode(std::uint8_t code) {
  for (const CommonResponseCode& common : kCommonResponseCodes) {
    if (common.code == code) return common;
  }
  return std::nullopt;
}

}  // namespace wire
