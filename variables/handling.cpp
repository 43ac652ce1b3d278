#include "variables/condition.h"
#include "variables/engine_steps.h"
#include "variables/handling_rules.h"
#include "variables/validity_rules.h"

namespace variables {
namespace {

// The density set value can be written once a density is measured.
constexpr Condition kDensityMeasured = Gt("MEASVARDENSITY", 0);
// The toolchain's header status: read and write after a failed communication; otherwise read
// only while a header state is pending, write only while none is.
constexpr Condition kCommunicationFailed = Ne("__ZAV__LASTCOMMUNICATIONSTATUS", 0);
constexpr Condition kHeaderStatePending = Ne("header_state", 0);

constexpr HandlingCase kWritableUnlocked[] = {{.when = &validity::kUnlocked, .write = true}};
constexpr HandlingCase kWritableInService[] = {
    {.when = &validity::kServiceOrAdministratorAccess, .write = true}};
constexpr HandlingCase kWritableAsAdministrator[] = {
    {.when = &validity::kAdministratorAccess, .write = true}};
constexpr HandlingCase kWritableWithDensity[] = {{.when = &kDensityMeasured, .write = true}};
constexpr HandlingCase kHeaderStatusCases[] = {
    {.when = &kCommunicationFailed, .read = true, .write = true},
    {.when = &kHeaderStatePending, .read = true},
    {.write = true},
};

// By HandlingRule, in the enum's order.
constexpr HandlingRecord kRules[] = {
    /* Read */ {.read = true},
    /* ReadWrite */ {.read = true, .write = true},
    /* Write */ {.write = true},
    /* Unlocked */ {.read = true, .cases = kWritableUnlocked},
    /* Service */ {.read = true, .cases = kWritableInService},
    /* Administrator */ {.read = true, .cases = kWritableAsAdministrator},
    /* Density */ {.read = true, .cases = kWritableWithDensity},
    /* HeaderStatus */ {.cases = kHeaderStatusCases},
};
static_assert(std::size(kRules) == std::size(kHandlingRules));

void SetFlags(bool read, bool write, host::Variable& variable) {
  if (read) variable.Handling(host::kHandlingRead, true);
  if (write) variable.Handling(host::kHandlingWrite, true);
}

}  // namespace

const HandlingRecord& HandlingOf(HandlingRule rule) {
  return kRules[static_cast<std::size_t>(rule)];
}

void WriteHandling(HandlingRule rule, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable) {
  variable.Handling(host::kHandlingWrite, false);
  variable.Handling(host::kHandlingRead, false);
  const HandlingRecord& record = HandlingOf(rule);
  SetFlags(record.read, record.write, variable);
  for (const HandlingCase& handling_case : record.cases) {
    if (handling_case.when != nullptr && !Evaluate(*handling_case.when, kernel, classes)) continue;
    SetFlags(handling_case.read, handling_case.write, variable);
    return;
  }
}

}  // namespace variables
