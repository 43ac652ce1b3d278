#pragma once

// How much each bit of the HART device status byte matters to the person at the host: a
// malfunction, a warning about the values, or a notice. The page colours its lamps by it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ddhost {

// From the least grave to the gravest.
enum class Severity { Notice, Warning, Malfunction };

// The severity of one device status bit; nothing for a value that is no single bit of the byte.
std::optional<Severity> DeviceStatusSeverity(std::int64_t bit);

// The gravest severity among the bits set in a device status byte; nothing when none is set.
std::optional<Severity> WorstSeverity(std::uint8_t device_status);

// "notice", "warning" or "malfunction": the name the page knows a severity by.
std::string_view SeverityName(Severity severity);

}  // namespace ddhost
