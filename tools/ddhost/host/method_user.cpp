/*
 * Reads an entry for a prompt. The reader the runner installed decides when one is set; otherwise
 * the entry is kept verbatim only if it parses into the current value's type.
 */
#include "tools/ddhost/host/method_user.h"

#include "refhost/method_builtins.h"

namespace ddhost {

std::optional<std::string> MethodUser::ReadEntry(std::string_view variable, std::string_view entry,
                                                 const host::Variant& current,
                                                 std::string& problem) const {
  if (entry_reader_) return entry_reader_(variable, entry, current, problem);
  if (refhost::ParseEntry(entry, current)) return std::string(entry);
  problem = "it does not fit " + std::string(variable);
  return std::nullopt;
}

}  // namespace ddhost
