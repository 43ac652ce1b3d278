#include "tools/ddhost/lib/value_changes.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/access_lock.h"
#include "tools/ddhost/lib/value_text.h"

namespace ddhost {
namespace {

// Values that are never shown in the clear. The device keeps the customer's code as a setting,
// and a new one is a change to report; an entered code is an entry the device never keeps (it
// reads 0), so the host's copy of it tells nothing.
constexpr std::string_view kSecretVariables[] = {device::kAccessCode, device::kPrivateCode};
constexpr std::string_view kKeptSecret = device::kPrivateCode;

}  // namespace

bool IsSecret(std::string_view name) {
  return std::find(std::begin(kSecretVariables), std::end(kSecretVariables), name) !=
         std::end(kSecretVariables);
}

std::vector<std::pair<std::string, host::Variant>> WithoutSecrets(
    std::vector<std::pair<std::string, host::Variant>> values) {
  std::erase_if(values, [](const auto& entry) { return IsSecret(entry.first); });
  return values;
}

ValueSnapshot::ValueSnapshot(Session& session) {
  for (const host::ItemPtr& item : session.model().ItemsOf(host::ItemKind::Variable)) {
    const auto* ours = dynamic_cast<const refhost::RefVariable*>(item.get());
    if (ours != nullptr) values_.emplace_back(refhost::NameOf(ours->reference), ours->value);
  }
}

std::string ValueSnapshot::Changes(Session& session, Language language) const {
  std::ostringstream report;
  for (const auto& [name, old_value] : values_) {
    const host::Variant now = session.model().Value(name);
    if (now == old_value) continue;
    if (IsSecret(name)) {
      // Masked on both sides, a new code would look like none.
      const bool same =
          now.IsNumeric() && old_value.IsNumeric() && now.ToNumber() == old_value.ToNumber();
      if (name == kKeptSecret && !same) report << name << ": changed\n";
      continue;
    }
    // A value read back in another width of the same type is no change to a person.
    const std::string old_text = ShownValue(session, name, old_value, language);
    const std::string new_text = ShownValue(session, name, now, language);
    if (old_text != new_text) report << name << ": " << old_text << " -> " << new_text << "\n";
  }
  return report.str();
}

std::string ShownValue(Session& session, const std::string& name, const host::Variant& value,
                       Language language) {
  if (value.IsEmpty()) return "(no value)";
  if (IsSecret(name)) return "****";
  auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(session.model(), host::ItemKind::Variable, name));
  if (!variable) return PlainValue(value);
  const host::Variant current = variable->value;
  variable->value = value;
  std::string text = ShowValue(*variable, language);
  variable->value = current;
  return text;
}

}  // namespace ddhost
