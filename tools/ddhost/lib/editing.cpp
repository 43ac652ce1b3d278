#include "tools/ddhost/lib/editing.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/device/recompute.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/host_transfer.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/lib/value_text.h"

namespace ddhost {
namespace {

// Values that are never shown in the clear.
constexpr std::string_view kSecretVariables[] = {"HMIACCESSCODE"};
constexpr std::string_view kLockState = "HMISTATELOCKING";

bool IsSecret(std::string_view name) {
  return std::find(std::begin(kSecretVariables), std::end(kSecretVariables), name) !=
         std::end(kSecretVariables);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::shared_ptr<refhost::RefVariable> Fresh(Session& session, const std::string& name) {
  device::Recompute(session.model(), host::ItemKind::Variable, name);
  return session.model().Variable(name);
}

std::vector<std::string> ActionNames(const host::ReferenceListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefReferenceList*>(list.get());
  return ours ? ours->Names() : std::vector<std::string>();
}

void RunActions(const std::vector<std::string>& methods, const char* when,
                const EditOptions& options, std::ostream& notes) {
  for (const std::string& method : methods) {
    if (!options.run_action) {
      notes << "note: " << when << " action " << method
            << " not run (this ddhost runs no methods)\n";
      continue;
    }
    if (!options.run_action(method))
      notes << "note: " << when << " action " << method << " was aborted\n";
  }
}

std::vector<std::string> RefreshedBy(refhost::Model& model, const std::string& variable) {
  std::vector<std::string> refreshed;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::RefreshRelation)) {
    device::Recompute(model, item);
    const auto* relation = dynamic_cast<const refhost::RefRefreshRelation*>(item.get());
    if (relation == nullptr) continue;
    const auto* triggers =
        dynamic_cast<const refhost::RefRelationItemList*>(relation->triggers.get());
    const auto* targets =
        dynamic_cast<const refhost::RefRelationItemList*>(relation->refreshed.get());
    if (triggers == nullptr || targets == nullptr) continue;
    bool triggered = false;
    for (const auto& reference : triggers->references) {
      triggered = triggered || refhost::NameOf(reference) == variable;
    }
    if (!triggered) continue;
    for (const auto& reference : targets->references) {
      const std::string name = refhost::NameOf(reference);
      if (std::find(refreshed.begin(), refreshed.end(), name) == refreshed.end()) {
        refreshed.push_back(name);
      }
    }
  }
  return refreshed;
}

std::string Shown(Session& session, const std::string& name, const host::Variant& value,
                  Language language) {
  if (value.IsEmpty()) return "(no value)";
  if (IsSecret(name)) return "****";
  auto variable = session.model().Variable(name);
  if (!variable) return PlainValue(value);
  const host::Variant current = variable->value;
  variable->value = value;
  std::string text = ShowValue(*variable, language);
  variable->value = current;
  return text;
}

}  // namespace

host::Variant ParseValueFor(Session& session, const std::string& name, const std::string& text,
                            Language language) {
  auto variable = Fresh(session, name);
  if (!variable) session.UnknownItem("variable", name, host::ItemKind::Variable);
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
  host::Variant value = ParseSetValue(text);
  const std::int32_t code = type ? type->type_code.value_or(-1) : -1;
  const bool textual = code == static_cast<std::int32_t>(host::TypeCode::Ascii) ||
                       code == static_cast<std::int32_t>(host::TypeCode::PackedAscii) ||
                       code == static_cast<std::int32_t>(host::TypeCode::Date);
  if (textual) value = host::Variant::Text(text);
  if (type != nullptr && code == static_cast<std::int32_t>(host::TypeCode::Enumerated) &&
      !value.IsNumeric()) {
    for (const auto& [entry_value, entry] : type->entries) {
      const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
      if (ours == nullptr || !ours->description) continue;
      for (Language any : {language, Language::English, Language::German, Language::French,
                           Language::Italian, Language::Japanese}) {
        if (Lower(InLanguage(*ours->description, any)) == Lower(text)) {
          return host::Variant::Long(entry_value);
        }
      }
    }
    throw UsageError(name + ": \"" + text + "\" is neither a number nor one of its entries");
  }
  const device::WireType wire{code, type ? type->size.value_or(0) : 0};
  if (device::WireSize(wire) > 0) {
    std::vector<std::uint8_t> scratch;
    if (const std::string problem = device::Encode(wire, value, scratch); !problem.empty()) {
      throw UsageError(name + ": " + problem);
    }
  }
  return value;
}

std::string Edit(Session& session, const std::string& name, const std::string& text,
                 const EditOptions& options) {
  refhost::Model& model = session.model();
  const host::Variant value = ParseValueFor(session, name, text, options.language);
  auto variable = Fresh(session, name);
  if (!variable->valid) {
    throw DeviceError(name + " is not valid in the device's present configuration");
  }
  if (variable->handling.touched() && !variable->handling.IsTrue(host::kHandlingWrite)) {
    std::string state;
    if (auto lock = Fresh(session, std::string(kLockState))) {
      state = " (access state " + ShowValue(*lock, Language::English) + ")";
    }
    throw DeviceError(name + " is read-only" + state +
                      "; enter an access code first: ddhost edit HMIACCESSCODE CODE " + name +
                      " VALUE");
  }

  std::vector<std::pair<std::string, host::Variant>> before;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Variable)) {
    const auto* ours = dynamic_cast<const refhost::RefVariable*>(item.get());
    if (ours != nullptr) before.emplace_back(refhost::NameOf(ours->reference), ours->value);
  }
  std::ostringstream notes;

  RunActions(ActionNames(variable->pre_edit_actions), "pre-edit", options, notes);
  const host::Variant previous = model.Value(name);
  model.SetValue(name, value);
  const auto written = TransferVariable(session, name, Direction::Write);
  if (written && !written->refusal.empty()) {
    model.SetValue(name, previous);
    throw DeviceError("the device refused writing " + name + ": " + written->refusal +
                      " (response code " + std::to_string(written->result.response_code) + ")");
  }
  if (!written) notes << "note: no command writes " << name << "; the host keeps the value\n";
  variable = Fresh(session, name);
  RunActions(ActionNames(variable->post_edit_actions), "post-edit", options, notes);
  for (const std::string& refreshed : RefreshedBy(model, name)) {
    const auto read = TransferVariable(session, refreshed, Direction::Read);
    if (read && !read->refusal.empty()) {
      notes << "note: reading " << refreshed << " again failed: " << read->refusal << "\n";
    }
  }

  std::ostringstream report;
  for (const auto& [changed, old_value] : before) {
    const host::Variant now = model.Value(changed);
    if (now == old_value) continue;
    report << changed << ": " << Shown(session, changed, old_value, options.language) << " -> "
           << Shown(session, changed, now, options.language) << "\n";
  }
  if (report.tellp() == 0) report << "nothing changed\n";
  return report.str() + notes.str();
}

}  // namespace ddhost
