/*
 * Reduces a monitored device to one Standing and names it. StandingOf checks in order: no answer
 * to the latest poll, then no update yet, then the gravest severity in the device status byte. No
 * severity at all means ok.
 */
#include "tools/ddhost/host/monitored_device.h"

#include "tools/ddhost/views/status_severity.h"

namespace ddhost {

Standing StandingOf(const MonitoredDevice& device) {
  if (!device.answering) return Standing::NoAnswer;
  if (!device.updated) return Standing::Waiting;
  const std::optional<Severity> worst = WorstSeverity(device.device_status);
  if (!worst) return Standing::Ok;
  switch (*worst) {
    case Severity::Malfunction:
      return Standing::Fault;
    case Severity::Warning:
      return Standing::Warning;
    case Severity::Notice:
      return Standing::Notice;
  }
  // This is reached only for a severity value the switch does not list, and such a value is
  // treated as a fault.
  return Standing::Fault;
}

std::string_view StandingName(Standing standing) {
  switch (standing) {
    case Standing::NoAnswer:
      return "no answer";
    case Standing::Fault:
      return "fault";
    case Standing::Warning:
      return "warning";
    case Standing::Notice:
      return "notice";
    case Standing::Ok:
      return "ok";
    case Standing::Waiting:
      return "waiting";
  }
  return "waiting";
}

}  // namespace ddhost
