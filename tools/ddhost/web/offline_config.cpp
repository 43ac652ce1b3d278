#include "tools/ddhost/web/offline_config.h"

#include <algorithm>
#include <map>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/menu_entries.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/lib/value_changes.h"
#include "tools/ddhost/text/shown_text.h"
#include "tools/ddhost/web/page_data.h"

namespace ddhost::web {
namespace {

constexpr std::string_view kSource = "the file";

// A number read back from a file equals the device's when both are the same number, whatever
// width the file wrote it in.
bool SameValue(const host::Variant& file, const host::Variant& device) {
  if (file.IsNumeric() && device.IsNumeric()) return file.ToNumber() == device.ToNumber();
  return file == device;
}

// The text `ddhost edit` takes for a value of the file.
std::string EditText(const host::Variant& value) {
  return value.type() == host::Variant::Type::Text ? value.AsText() : FormatStateValue(value);
}

}  // namespace

nlohmann::json CompareWithDevice(Session& session, std::string_view file_text, Language language) {
  std::map<std::string, host::Variant, std::less<>> device;
  for (auto& [name, value] : session.DeviceState()) device.emplace(name, std::move(value));
  nlohmann::json rows = nlohmann::json::array();
  for (const StateEntry& entry : ParseState(file_text, kSource)) {
    // A configuration is what stays put: values that change by themselves, and the simulated
    // device's own settings (no variable of the component), are no part of it.
    auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
        refhost::Computed(session.model(), host::ItemKind::Variable, entry.name));
    if (!variable || IsDynamic(session, entry.name)) continue;
    const auto found = device.find(entry.name);
    const host::Variant device_value = found == device.end() ? host::Variant() : found->second;
    if (SameValue(entry.value, device_value)) continue;
    nlohmann::json row{{"name", entry.name},
                       {"file", ShownValue(session, entry.name, entry.value, language)},
                       {"device", ShownValue(session, entry.name, device_value, language)},
                       {"label", LabelOr(variable->label, entry.name, language)}};
    row["writable"] = variable->valid && (!variable->handling.touched() ||
                                          variable->handling.IsTrue(host::kHandlingWrite));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<EditRequest> EditsFromFile(std::string_view file_text,
                                       const std::vector<std::string>& names) {
  std::vector<EditRequest> edits;
  const std::vector<StateEntry> entries = ParseState(file_text, kSource);
  for (const std::string& name : names) {
    const bool held = std::any_of(entries.begin(), entries.end(),
                                  [&](const StateEntry& entry) { return entry.name == name; });
    if (!held) throw UsageError("the file holds no value of " + Quoted(name));
  }
  for (const StateEntry& entry : entries) {
    if (std::find(names.begin(), names.end(), entry.name) != names.end()) {
      edits.push_back({entry.name, EditText(entry.value)});
    }
  }
  return edits;
}

}  // namespace ddhost::web
