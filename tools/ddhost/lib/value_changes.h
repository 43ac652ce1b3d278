#pragma once

// What a host shows after it has talked to the device: every value that changed, as a person
// reads it. Access codes are never shown.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"
#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/session.h"

namespace ddhost {

class ValueSnapshot {
 public:
  // The host's values now.
  explicit ValueSnapshot(Session& session);

  // One line "NAME: old -> new" per value that differs now, in registration order ("NAME:
  // changed" for the customer's code, nothing for an entered one); empty when none does.
  std::string Changes(Session& session, Language language) const;

 private:
  std::vector<std::pair<std::string, host::Variant>> values_;
};

// Whether `name` holds a secret (an access code: the one entered, the customer's own): entered
// masked, never shown.
bool IsSecret(std::string_view name);

// `values` without the secrets: for what leaves the host where a masked value would not do.
std::vector<std::pair<std::string, host::Variant>> WithoutSecrets(
    std::vector<std::pair<std::string, host::Variant>> values);

// A value of `name` as ddhost prints it: through the variable's type, "****" for a secret,
// "(no value)" when empty.
std::string ShownValue(Session& session, const std::string& name, const host::Variant& value,
                       Language language);

}  // namespace ddhost
