#pragma once

// The platform's result codes: a 32-bit value, negative for a failure. The numbers are the
// platform's own, so that a host compares them as it would compare the platform's.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using HResult = std::int32_t;

constexpr HResult MakeResult(std::uint32_t code) {
  return static_cast<HResult>(code);
}

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNotImplemented = MakeResult(0x80004001);
inline constexpr HResult kNoInterface = MakeResult(0x80004002);
inline constexpr HResult kPointer = MakeResult(0x80004003);
inline constexpr HResult kFail = MakeResult(0x80004005);
inline constexpr HResult kUnexpected = MakeResult(0x8000FFFF);
inline constexpr HResult kOutOfMemory = MakeResult(0x8007000E);
inline constexpr HResult kInvalidArgument = MakeResult(0x80070057);
inline constexpr HResult kAccessDenied = MakeResult(0x80070005);
inline constexpr HResult kNoAggregation = MakeResult(0x80040110);
inline constexpr HResult kClassNotAvailable = MakeResult(0x80040111);
inline constexpr HResult kSelfRegTypeLib = MakeResult(0x80040200);
inline constexpr HResult kSelfRegClass = MakeResult(0x80040201);

constexpr bool Succeeded(HResult result) {
  return result >= 0;
}
constexpr bool Failed(HResult result) {
  return result < 0;
}

// The platform's symbolic name of a code ("E_NOINTERFACE"), or empty for one it does not name.
std::string_view ResultName(HResult result);
// The name and the number, for messages: "E_NOINTERFACE (0x80004002)".
std::string ResultText(HResult result);

}  // namespace platform
