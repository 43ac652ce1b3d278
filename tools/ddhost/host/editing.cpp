/*
 * Turns the text a user enters into a value of a variable's type and writes it as a host would.
 * Edit parses through ParseValueFor and refuses an invalid or read-only variable. It then takes a
 * snapshot, runs the pre-edit actions, checks the enumeration offered and sets the value in the
 * model. Next it runs the post-edit actions, sends the write command unless an action already
 * wrote the value, and rereads what the refresh relations name. Fresh recomputes a variable before
 * each look, since actions and values set in between can change its type, validity and action
 * lists.
 */
#include "tools/ddhost/host/editing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/views/entered_value.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/access_lock.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

constexpr std::string_view kLockState = device::variable::kAccessState;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Recomputed before each use: the conditional parts of the definition follow values that actions
// may just have changed.
std::shared_ptr<refhost::RefVariable> Fresh(Session& session, const std::string& name) {
  refhost::Recompute(session.model(), host::ItemKind::Variable, name);
  return session.model().Variable(name);
}

// A number entered: whole numbers as the integers state files hold them, others as doubles.
host::Variant NumberValue(double number) {
  // E.g. 3.0 becomes Long(3); 3.5, or 3e10 beyond the 32-bit range, stays a Double.
  if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
      number <= std::numeric_limits<std::int32_t>::max()) {
    return host::Variant::Long(static_cast<std::int32_t>(number));
  }
  return host::Variant::Double(number);
}

std::vector<std::string> ActionNames(const host::ReferenceListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefReferenceList*>(list.get());
  return ours ? ours->Names() : std::vector<std::string>();
}

// Runs every method of an action list, on to the end of the list: a later action may still
// be needed after one was aborted (a read-back after a refused write).
void RunActions(Session& session, const std::vector<std::string>& methods, const char* when,
                const EditOptions& options, std::ostream& notes) {
  for (const std::string& method : methods) {
    const std::string named =
        NameIn(session, method, options.naming, options.language, host::ItemKind::Method);
    // Without a runner each action is only noted, and the loop goes on to the next one.
    if (options.methods == nullptr) {
      notes << "note: " << when << " action " << named << " not run\n";
      continue;
    }
    const MethodOutcome outcome = options.methods->Run(method);
    if (options.verdict) options.verdict->Add(VerdictOf(outcome));
    for (const std::string& refusal : outcome.refusals) {
      notes << "note: " << when << " action " << named << ": " << refusal << "\n";
    }
    if (outcome.aborted) {
      notes << "note: " << when << " action " << named << " was aborted: " << outcome.reason
            << "\n";
    }
  }
}

// A host offers only the entries that an enumeration holds once its pre-edit actions have run.
void CheckOffered(Session& session, const std::string& name, const host::Variant& value,
                  const std::string& named) {
  // Recomputed after the pre-edit actions, so the entries checked are the ones the host offers
  // now.
  auto variable = Fresh(session, name);
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
  if (type == nullptr || type->type_code != static_cast<std::int32_t>(host::TypeCode::Enumerated) ||
      type->entries.empty() || !value.IsNumeric()) {
    return;
  }
  const auto wanted = static_cast<std::int32_t>(value.ToNumber());
  for (const auto& [entry_value, entry] : type->entries) {
    // The second test rejects a fraction: 2.5 truncates to 2 and would otherwise match an entry 2.
    if (entry_value == wanted && static_cast<double>(wanted) == value.ToNumber()) return;
  }
  throw UsageError(named + ": " + PlainValue(value) + " is not one of the entries it offers now");
}

// Collects, once each and in the order met, every variable that a refresh relation lists as
// refreshed when `variable` is among its triggers.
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
                            Language language, Naming naming) {
  auto variable = Fresh(session, name);
  if (!variable) session.UnknownItem("variable", name, host::ItemKind::Variable);
  const auto refuse = [&](const std::string& problem) {
    throw UsageError(NameIn(session, name, naming, language) + ": " + problem);
  };
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
  // ParseSetValue's reading is the default; the branches below replace or check it according to
  // the variable's type.
  host::Variant value = ParseSetValue(text);
  const std::int32_t code = type ? type->type_code.value_or(-1) : -1;
  const bool textual = code == static_cast<std::int32_t>(host::TypeCode::Ascii) ||
                       code == static_cast<std::int32_t>(host::TypeCode::PackedAscii) ||
                       code == static_cast<std::int32_t>(host::TypeCode::Date);
  const bool enumerated = code == static_cast<std::int32_t>(host::TypeCode::Enumerated);
  // Text types keep the text exactly as entered, so a tag of 123 stays text rather than becoming a
  // number.
  if (textual) {
    value = host::Variant::Text(text);
    if (const std::string problem = TextProblem(*type, text); !problem.empty()) refuse(problem);
  } else if (type != nullptr && wire::WireSize({code, type->size.value_or(0)}) > 0) {
    // A number as the language writes it; an enumeration's entry may be named instead.
    std::string problem;
    // A read failure leaves its reason in `problem`; an enumeration gets a second chance below as
    // an entry's name.
    const std::optional<double> number = ReadNumber(text, language, problem);
    if (number) {
      // Checked as shown, before the scale is taken out: with a shown scale of 100, an entered 50
      // is checked against the shown limits and then held as 0.5.
      problem = NumberProblem(*type, *number, language, false);
      if (!problem.empty()) refuse(problem);
      // Entered as shown: the device keeps it without the display's scale.
      value = NumberValue(*number / ShownScale(*type));
    } else if (!enumerated) {
      refuse(problem);
    }
  }
  // Reached with a non-number text for an enumeration. The text matches an entry's description
  // regardless of case, first in the language asked, then in each fixed language listed.
  if (type != nullptr && enumerated && !value.IsNumeric()) {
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
    refuse(Quoted(text) + " is neither a number nor one of its entries");
  }
  // A last encode check catches what the branches above let through, such as a number too large
  // for the variable's size.
  const wire::WireType wire{code, type ? type->size.value_or(0) : 0};
  if (wire::WireSize(wire) > 0) {
    std::vector<std::uint8_t> scratch;
    if (const std::string problem = wire::Encode(wire, value, scratch); !problem.empty()) {
      refuse(problem);
    }
  }
  return value;
}

std::string Edit(Session& session, const std::string& name, const std::string& text,
                 const EditOptions& options) {
  refhost::Model& model = session.model();
  const host::Variant value = ParseValueFor(session, name, text, options.language, options.naming);
  const std::string named = NameIn(session, name, options.naming, options.language);
  auto variable = Fresh(session, name);
  // Checked after parsing, so an unknown name or a bad value is reported as a usage error first.
  if (!variable->valid) {
    throw DeviceError(named + " is not valid in the device's present configuration");
  }
  // Only a handling that has been set and lacks the write flag makes the variable read-only; the
  // access state is added to the message when the model has it.
  if (variable->handling.touched() && !variable->handling.IsTrue(host::kHandlingWrite)) {
    std::string state;
    if (auto lock = Fresh(session, std::string(kLockState))) {
      state = " (access state " + ShowValue(*lock, options.language) + ")";
    }
    throw DeviceError(named + " is read-only" + state +
                      "; enter an access code first: ddhost edit HMIACCESSCODE CODE " + name +
                      " VALUE");
  }

  // Taken before any action runs, so the report covers changes made by the actions and by the
  // rereads.
  const ValueSnapshot before(session, ReportStyle{.language = options.language,
                                                  .naming = options.naming,
                                                  .show_host_only = options.show_host_only});
  std::ostringstream notes;

  RunActions(session, ActionNames(variable->pre_edit_actions), "pre-edit", options, notes);
  CheckOffered(session, name, value, named);
  // Kept so that a refused write can put the host's value back.
  const host::Variant previous = model.Value(name);
  model.SetValue(name, value);
  // The runner's exchange count before the post-edit actions; Wrote then looks only at exchanges
  // made after it.
  const std::size_t mark = options.methods ? options.methods->exchanges() : 0;
  RunActions(session, ActionNames(Fresh(session, name)->post_edit_actions), "post-edit", options,
             notes);
  // The variable's own write command is sent only when no post-edit action's exchange wrote it.
  if (options.methods == nullptr || !options.methods->Wrote(mark, name)) {
    // The value the host holds may have been read back by an action meanwhile; the user's is sent.
    model.SetValue(name, value);
    const auto written = TransferVariable(session, name, Direction::Write);
    if (written && !written->refusal.empty()) {
      // A refusal restores the value held before this edit, records the refusal and throws, so no
      // rereads run.
      model.SetValue(name, previous);
      if (options.verdict) options.verdict->Add(RunVerdict::Refused(written->refusal));
      throw DeviceError("the device refused writing " + named + ": " + written->refusal +
                        " (response code " + std::to_string(written->result.response_code) + ")");
    }
    // No command in the model carries the variable in a write request; the edit stands in the host
    // only.
    if (!written) notes << "note: no command writes " << named << "; the host keeps the value\n";
  }
  // Refresh relations are resolved after the write, against the values now in the model; a failed
  // reread is noted and the rest go on.
  for (const std::string& refreshed : RefreshedBy(model, name)) {
    const auto read = TransferVariable(session, refreshed, Direction::Read);
    if (read && !read->refusal.empty()) {
      notes << "note: reading " << NameIn(session, refreshed, options.naming, options.language)
            << " again failed: " << read->refusal << "\n";
    }
  }

  // The device takes any code and counts it; only the access state says whether it opened it.
  if (name == device::variable::kAccessCode && options.verdict &&
      model.Value(kLockState).ToNumber() == static_cast<double>(device::kLocked)) {
    options.verdict->Add(RunVerdict::Refused("the access code was not accepted"));
  }

  std::string report = before.Changes(session);
  if (report.empty()) report = "nothing changed\n";
  return report + notes.str();
}

}  // namespace ddhost
