#include "tools/ddhost/host/value_changes.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "refhost/method_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/host/host_only.h"
#include "tools/ddhost/views/menu_entries.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/simdevice/access_lock.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

// Values that are never shown in the clear. The device keeps the customer's code as a setting,
// and a new one is a change to report; an entered code is an entry the device never keeps (it
// reads 0), so the host's copy of it tells nothing.
constexpr std::string_view kSecretVariables[] = {device::variable::kAccessCode,
                                                 device::variable::kPrivateCode};
constexpr std::string_view kKeptSecret = device::variable::kPrivateCode;

std::shared_ptr<refhost::RefVariable> CurrentVariable(Session& session, std::string_view name) {
  return std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Current(session.model(), host::ItemKind::Variable, name));
}

// `value` through the variable's type as it stands.
std::string ShowAs(const std::string& name, refhost::RefVariable* variable,
                   const host::Variant& value, Language language) {
  if (value.IsEmpty()) return "(no value)";
  if (IsSecret(name)) return "****";
  if (variable == nullptr) return PlainValue(value);
  const host::Variant current = variable->value;
  variable->value = value;
  std::string text = ShowValue(*variable, language);
  variable->value = current;
  return text;
}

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

ValueSnapshot::ValueSnapshot(Session& session, ReportStyle style) : style_(style) {
  for (const host::ItemPtr& item : session.model().ItemsOf(host::ItemKind::Variable)) {
    auto* ours = dynamic_cast<refhost::RefVariable*>(item.get());
    if (ours == nullptr) continue;
    std::string name = refhost::NameOf(ours->reference);
    refhost::Recompute(session.model(), item);
    std::string shown = ShowAs(name, ours, ours->value, style_.language);
    values_.push_back({std::move(name), ours->value, std::move(shown)});
  }
}

std::string ValueSnapshot::Changes(Session& session) const {
  std::ostringstream report;
  for (const Held& held : values_) {
    const host::Variant now = session.model().Value(held.name);
    if (now == held.value) continue;
    if (IsSecret(held.name)) {
      // Masked on both sides, a new code would look like none.
      const bool same =
          now.IsNumeric() && held.value.IsNumeric() && now.ToNumber() == held.value.ToNumber();
      if (held.name == kKeptSecret && !same) {
        report << NameIn(session, held.name, style_.naming, style_.language) << ": changed\n";
      }
      continue;
    }
    auto variable = CurrentVariable(session, held.name);
    if (!style_.show_host_only && variable && IsHostOnly(*variable)) continue;
    // A value read back in another width of the same type is no change to a person.
    const std::string new_text = ShowAs(held.name, variable.get(), now, style_.language);
    if (held.shown == new_text) continue;
    report << NameIn(session, held.name, style_.naming, style_.language) << ": " << held.shown
           << " -> " << new_text << "\n";
  }
  return report.str();
}

std::string ShownValue(Session& session, const std::string& name, const host::Variant& value,
                       Language language) {
  if (value.IsEmpty()) return "(no value)";
  if (IsSecret(name)) return "****";
  return ShowAs(name, CurrentVariable(session, name).get(), value, language);
}

std::string NameIn(Session& session, const std::string& name, Naming naming, Language language,
                   host::ItemKind kind) {
  if (naming == Naming::Names) return name;
  const host::ItemPtr item = refhost::Current(session.model(), kind, name);
  if (const auto* variable = dynamic_cast<const refhost::RefVariable*>(item.get())) {
    return LabelOr(variable->label, name, language);
  }
  if (const auto* method = dynamic_cast<const refhost::RefMethod*>(item.get())) {
    return LabelOr(method->label, name, language);
  }
  return name;
}

}  // namespace ddhost
