#include "tools/ddhost/host/host_only.h"

#include "refhost/references.h"

namespace ddhost {
namespace {

// The host's class flag of variables that live only on the host side.
constexpr std::int32_t kHostOnlyClass = 12;

}  // namespace

bool IsHostOnly(const refhost::RefVariable& variable) {
  if (variable.class_flags && variable.class_flags->flags.IsTrue(kHostOnlyClass)) return true;
  return variable.reference && refhost::NameOf(variable.reference) == kResponseCodeVariable;
}

}  // namespace ddhost
