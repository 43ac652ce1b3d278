#pragma once

// `ddhost audit FILE`: the trail of writes beside a store, filtered, as text or JSON.

#include <ostream>
#include <string>

namespace ddhost {

struct AuditChoice {
  std::string path;   // the trail, or the store it lies beside
  std::string since;  // ISO 8601 (UTC) or a date
  std::string until;
  std::string item;
  std::string who;
  bool json = false;
};

// Prints the entries that pass the filters; a note on `err` counts lines passed over. Throws
// UsageError for a filter that cannot be read or a trail that cannot.
void ListAudit(const AuditChoice& choice, std::ostream& out, std::ostream& err);

}  // namespace ddhost
