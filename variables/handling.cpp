#include "variables/condition.h"
#include "variables/engine_steps.h"
#include "variables/validity_rules.h"

namespace variables {
namespace {

// What makes a parameter writable under each conditional rule.
constexpr Condition kWritableUnlocked = Gt("HMISTATELOCKING", 0);
constexpr Condition kWritableDensity = Gt("MEASVARDENSITY", 0);
// The toolchain's header status: read and write after a failed communication; otherwise read
// only while a header state is pending, write only while none is.
constexpr Condition kCommunicationFailed = Ne("__ZAV__LASTCOMMUNICATIONSTATUS", 0);
constexpr Condition kHeaderStatePending = Ne("header_state", 0);

const Condition* WriteCondition(HandlingRule rule) {
  switch (rule) {
    case HandlingRule::Unlocked:
      return &kWritableUnlocked;
    case HandlingRule::Service:
      return &validity::kServiceOrAdministratorAccess;
    case HandlingRule::Administrator:
      return &validity::kAdministratorAccess;
    case HandlingRule::Density:
      return &kWritableDensity;
    default:
      return nullptr;
  }
}

}  // namespace

void WriteHandling(HandlingRule rule, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable) {
  variable.Handling(host::kHandlingWrite, false);
  variable.Handling(host::kHandlingRead, false);
  switch (rule) {
    case HandlingRule::Read:
      variable.Handling(host::kHandlingRead, true);
      return;
    case HandlingRule::ReadWrite:
      variable.Handling(host::kHandlingRead, true);
      variable.Handling(host::kHandlingWrite, true);
      return;
    case HandlingRule::Write:
      variable.Handling(host::kHandlingWrite, true);
      return;
    case HandlingRule::HeaderStatus:
      if (Evaluate(kCommunicationFailed, kernel, classes)) {
        variable.Handling(host::kHandlingRead, true);
        variable.Handling(host::kHandlingWrite, true);
      } else if (Evaluate(kHeaderStatePending, kernel, classes)) {
        variable.Handling(host::kHandlingRead, true);
      } else {
        variable.Handling(host::kHandlingWrite, true);
      }
      return;
    case HandlingRule::Unlocked:
    case HandlingRule::Service:
    case HandlingRule::Administrator:
    case HandlingRule::Density:
      variable.Handling(host::kHandlingRead, true);
      if (Evaluate(*WriteCondition(rule), kernel, classes)) {
        variable.Handling(host::kHandlingWrite, true);
      }
      return;
  }
}

}  // namespace variables
