#include "tools/ddhost/web/offline_config.h"

#include <algorithm>
#include <map>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/files/state_file_origin.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/views/menu_entries.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/process_settings.h"
#include "tools/simdevice/selection.h"

namespace ddhost::web {
namespace {

using DeviceValues = std::map<std::string, host::Variant, std::less<>>;

std::string NameOf(const OfflineFile& file) {
  return file.name.empty() ? std::string("the file") : file.name;
}

DeviceValues ValuesOf(Session& session) {
  DeviceValues device;
  for (auto& [name, value] : session.DeviceState()) device.emplace(name, std::move(value));
  return device;
}

// The file's entries, once it is known to be a state file of this device.
std::vector<StateEntry> Read(const OfflineFile& file, const DeviceValues& device) {
  std::vector<StateEntry> entries = ParseState(file.text, NameOf(file));
  const auto other = OtherDevice(entries, [&](const std::string& name) {
    const auto found = device.find(name);
    return found == device.end() ? host::Variant() : found->second;
  });
  if (other) throw UsageError(NameOf(file) + ": a file of another device: " + *other);
  return entries;
}

// Both values as the device holds them: a number the file writes in decimals equals the device's
// when the device would store the same four-byte float, say.
bool SameValue(Session& session, const std::string& name, const host::Variant& file,
               const host::Variant& device) {
  const wire::WireType type = device::WireTypeOf(session.model(), name);
  const host::Variant stored = wire::AsCarried(type, file);
  const host::Variant held = wire::AsCarried(type, device);
  if (stored.IsNumeric() && held.IsNumeric()) return stored.ToNumber() == held.ToNumber();
  return stored == held;
}

// The text `ddhost edit` takes for a value of the file, in the language the edit reads numbers in.
std::string EditText(const host::Variant& value, Language language) {
  if (value.type() == host::Variant::Type::Text) return value.AsText();
  return InDecimalMark(FormatStateValue(value), language);
}

}  // namespace

nlohmann::json CompareWithDevice(Session& session, const OfflineFile& file, Language language) {
  const DeviceValues device = ValuesOf(session);
  nlohmann::json rows = nlohmann::json::array();
  nlohmann::json unknown = nlohmann::json::array();
  for (const StateEntry& entry : Read(file, device)) {
    // The simulated device's own settings are in its files, though no variable of the component.
    if (device::IsProcessEntry(entry.name)) continue;
    auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
        refhost::Computed(session.model(), host::ItemKind::Variable, entry.name));
    if (!variable) {
      unknown.push_back(entry.name);
      continue;
    }
    // A configuration is what stays put in the device: no values that change by themselves, and
    // none that only the host keeps.
    const bool host_only =
        variable->class_flags && variable->class_flags->flags.IsTrue(host::kClassLocal);
    if (host_only || IsDynamic(session, entry.name)) continue;
    const auto found = device.find(entry.name);
    const host::Variant device_value = found == device.end() ? host::Variant() : found->second;
    if (SameValue(session, entry.name, entry.value, device_value)) continue;
    nlohmann::json row{{"name", entry.name},
                       {"file", ShownValue(session, entry.name, entry.value, language)},
                       {"device", ShownValue(session, entry.name, device_value, language)},
                       {"label", LabelOr(variable->label, entry.name, language)}};
    row["writable"] = variable->valid && (!variable->handling.touched() ||
                                          variable->handling.IsTrue(host::kHandlingWrite));
    rows.push_back(std::move(row));
  }
  return {
      {"file", NameOf(file)}, {"differences", std::move(rows)}, {"unknown", std::move(unknown)}};
}

std::vector<EditRequest> EditsFromFile(Session& session, const OfflineFile& file,
                                       const std::vector<std::string>& names, Language language) {
  std::vector<EditRequest> edits;
  const std::vector<StateEntry> entries = Read(file, ValuesOf(session));
  for (const std::string& name : names) {
    const bool held = std::any_of(entries.begin(), entries.end(),
                                  [&](const StateEntry& entry) { return entry.name == name; });
    if (!held) throw UsageError(NameOf(file) + " holds no value of " + Quoted(name));
  }
  for (const StateEntry& entry : entries) {
    if (std::find(names.begin(), names.end(), entry.name) != names.end()) {
      edits.push_back({entry.name, EditText(entry.value, language)});
    }
  }
  return edits;
}

}  // namespace ddhost::web
