/*
 * A variable belongs to the host alone when its class carries the local flag or it names the
 * response code.
 */
#include "tools/ddhost/host/host_only.h"

#include "refhost/references.h"

namespace ddhost {
namespace {}  // namespace

bool IsHostOnly(const refhost::RefVariable& variable) {
  if (variable.class_flags && variable.class_flags->flags.IsTrue(host::kClassLocal)) return true;
  return variable.reference && refhost::NameOf(variable.reference) == kResponseCode;
}

}  // namespace ddhost
