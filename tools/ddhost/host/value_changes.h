#pragma once

// What a host shows after it has talked to the device: every value that changed, as a person
// reads it. Access codes are never shown.

#include <string>
#include <string_view>
#include <vector>

#include "host/variant.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

// How a report names a variable: by its name, which is what one types on the command line, or by
// its label, which is what the page shows.
enum class Naming { Names, Labels };

struct ReportStyle {
  Language language = Language::English;
  Naming naming = Naming::Names;
  // Variables that live only on the host side (a reply's response code, a table's index) change
  // with every exchange and mean nothing to a person: left out unless asked for.
  bool show_host_only = false;
};

class ValueSnapshot {
 public:
  // The host's values now, each with its text as shown now: after a change of unit the old value
  // is still shown in the old unit.
  ValueSnapshot(Session& session, ReportStyle style);

  // One line "NAME: old -> new" per value that differs now, in registration order ("NAME:
  // changed" for the customer's code, nothing for an entered one); empty when none does.
  std::string Changes(Session& session) const;

 private:
  struct Held {
    std::string name;
    host::Variant value;
    std::string shown;
  };
  ReportStyle style_;
  std::vector<Held> values_;
};

// Whether `name` holds a secret (an access code: the one entered, the customer's own): entered
// masked, never shown.
bool IsSecret(std::string_view name);

// `values` without the secrets: for what leaves the host where a masked value would not do.
std::vector<std::pair<std::string, host::Variant>> WithoutSecrets(
    std::vector<std::pair<std::string, host::Variant>> values);

// A value of `name` as ddhost prints it: through the variable's type as the values now make it,
// "****" for a secret, "(no value)" when empty.
std::string ShownValue(Session& session, const std::string& name, const host::Variant& value,
                       Language language);

// How a report or an error names the variable (or method) `name`: the name itself, or its label
// in `language`.
std::string NameIn(Session& session, const std::string& name, Naming naming, Language language,
                   host::ItemKind kind = host::ItemKind::Variable);

}  // namespace ddhost
