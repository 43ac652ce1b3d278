#include "tools/ddhost/views/status_severity.h"

#include <utility>

#include "tools/hartio/wire/status_bits.h"

namespace ddhost {
namespace {

namespace bit = wire::status_bit;

constexpr std::pair<std::uint8_t, Severity> kDeviceStatusSeverities[] = {
    {bit::kMalfunction, Severity::Malfunction},
    // The device still works; the values it sends may not be what the process is.
    {bit::kOutputFixed, Severity::Warning},
    {bit::kOutputSaturated, Severity::Warning},
    {bit::kPrimaryOutOfLimits, Severity::Warning},
    {bit::kOtherOutOfLimits, Severity::Warning},
    // Something happened that the host may want to look at; nothing is wrong.
    {bit::kConfigurationChanged, Severity::Notice},
    {bit::kColdStart, Severity::Notice},
    {bit::kMoreStatus, Severity::Notice},
};

}  // namespace

std::optional<Severity> DeviceStatusSeverity(std::int64_t bit) {
  for (const auto& [known, severity] : kDeviceStatusSeverities) {
    if (known == bit) return severity;
  }
  return std::nullopt;
}

std::optional<Severity> WorstSeverity(std::uint8_t device_status) {
  std::optional<Severity> worst;
  for (const auto& [bit, severity] : kDeviceStatusSeverities) {
    if ((device_status & bit) != 0 && (!worst || severity > *worst)) worst = severity;
  }
  return worst;
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Notice:
      return "notice";
    case Severity::Warning:
      return "warning";
    case Severity::Malfunction:
      return "malfunction";
  }
  return "malfunction";
}

}  // namespace ddhost
