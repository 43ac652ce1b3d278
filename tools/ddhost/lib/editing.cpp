#include "tools/ddhost/lib/editing.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/access_lock.h"
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/host_transfer.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/lib/value_changes.h"
#include "tools/ddhost/lib/value_text.h"
#include "tools/ddhost/text/shown_text.h"

namespace ddhost {
namespace {

constexpr std::string_view kLockState = device::kAccessState;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::shared_ptr<refhost::RefVariable> Fresh(Session& session, const std::string& name) {
  refhost::Recompute(session.model(), host::ItemKind::Variable, name);
  return session.model().Variable(name);
}

std::vector<std::string> ActionNames(const host::ReferenceListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefReferenceList*>(list.get());
  return ours ? ours->Names() : std::vector<std::string>();
}

// Runs every method of an action list, on to the end of the list: a later action may still
// be needed after one was aborted (a read-back after a refused write).
void RunActions(const std::vector<std::string>& methods, const char* when,
                const EditOptions& options, std::ostream& notes) {
  for (const std::string& method : methods) {
    if (options.methods == nullptr) {
      notes << "note: " << when << " action " << method << " not run\n";
      continue;
    }
    const MethodOutcome outcome = options.methods->Run(method);
    if (options.verdict) options.verdict->Add(VerdictOf(outcome));
    for (const std::string& refusal : outcome.refusals) {
      notes << "note: " << when << " action " << method << ": " << refusal << "\n";
    }
    if (outcome.aborted) {
      notes << "note: " << when << " action " << method << " was aborted: " << outcome.reason
            << "\n";
    }
  }
}

// A host offers only the entries that an enumeration holds once its pre-edit actions have run.
void CheckOffered(Session& session, const std::string& name, const host::Variant& value) {
  auto variable = Fresh(session, name);
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
  if (type == nullptr || type->type_code != static_cast<std::int32_t>(host::TypeCode::Enumerated) ||
      type->entries.empty() || !value.IsNumeric()) {
    return;
  }
  const auto wanted = static_cast<std::int32_t>(value.ToNumber());
  for (const auto& [entry_value, entry] : type->entries) {
    if (entry_value == wanted && static_cast<double>(wanted) == value.ToNumber()) return;
  }
  throw UsageError(name + ": " + PlainValue(value) + " is not one of the entries it offers now");
}

std::vector<std::string> RefreshedBy(refhost::Model& model, const std::string& variable) {
  std::vector<std::string> refreshed;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::RefreshRelation)) {
    refhost::Recompute(model, item);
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
    throw UsageError(name + ": " + Quoted(text) + " is neither a number nor one of its entries");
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

  const ValueSnapshot before(session);
  std::ostringstream notes;

  RunActions(ActionNames(variable->pre_edit_actions), "pre-edit", options, notes);
  CheckOffered(session, name, value);
  const host::Variant previous = model.Value(name);
  model.SetValue(name, value);
  const std::size_t mark = options.methods ? options.methods->exchanges() : 0;
  RunActions(ActionNames(Fresh(session, name)->post_edit_actions), "post-edit", options, notes);
  if (options.methods == nullptr || !options.methods->Wrote(mark, name)) {
    // The value the host holds may have been read back by an action meanwhile; the user's is sent.
    model.SetValue(name, value);
    const auto written = TransferVariable(session, name, Direction::Write);
    if (written && !written->refusal.empty()) {
      model.SetValue(name, previous);
      if (options.verdict) options.verdict->Add(RunVerdict::Refused(written->refusal));
      throw DeviceError("the device refused writing " + name + ": " + written->refusal +
                        " (response code " + std::to_string(written->result.response_code) + ")");
    }
    if (!written) notes << "note: no command writes " << name << "; the host keeps the value\n";
  }
  for (const std::string& refreshed : RefreshedBy(model, name)) {
    const auto read = TransferVariable(session, refreshed, Direction::Read);
    if (read && !read->refusal.empty()) {
      notes << "note: reading " << refreshed << " again failed: " << read->refusal << "\n";
    }
  }

  // The device takes any code and counts it; only the access state says whether it opened it.
  if (name == device::kAccessCode && options.verdict &&
      model.Value(kLockState).ToNumber() == static_cast<double>(device::kLocked)) {
    options.verdict->Add(RunVerdict::Refused("the access code was not accepted"));
  }

  std::string report = before.Changes(session, options.language);
  if (report.empty()) report = "nothing changed\n";
  return report + notes.str();
}

}  // namespace ddhost
