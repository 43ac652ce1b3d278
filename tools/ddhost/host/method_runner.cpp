/*
 * Runs the host's methods over the session's model and turns each run into a MethodOutcome. The
 * constructor copies the options into the host's settings and installs an entry reader on the
 * user, so answers to prompts are read in the run's language. Run first notes how many exchanges
 * the link has recorded. Every later look at the records (the abort reason, the refusals, Wrote)
 * counts only from that mark, and offsets such as the aborting exchange are taken relative to it.
 * After the run, any real answer triggers the post-read actions for the response code and device
 * status once.
 */
#include "tools/ddhost/host/method_runner.h"

#include <algorithm>
#include <deque>

#include "refhost/command_definitions.h"
#include "refhost/method_builtins.h"
#include "refhost/multilingual.h"
#include "refhost/recompute.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/host/post_read_actions.h"
#include "tools/ddhost/views/entered_value.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {

// host_ is declared after link_, so it is built over a link that already exists. Moving it above
// link_ would hand it an unconstructed link.
MethodRunner::MethodRunner(Session& session, const MethodRunOptions& options, MethodUser& user)
    : session_(&session),
      options_(options),
      link_(session.link(), session.model()),
      user_(&user),
      host_(session.model(), link_, user) {
  Configure();
}

void MethodRunner::Configure() {
  refhost::MethodHostSettings& settings = host_.settings();
  settings.language = std::string(CodeOf(options_.language));
  settings.abort_after = options_.abort_after;
  settings.status_values = options_.status_values;
  // Configure is called only from the constructor, so the forced response code is armed once per
  // runner, not once per Run.
  if (options_.response_code) link_.ForceNextResponseCode(*options_.response_code);
  host_.trace().Enable(options_.trace);
  // Tries three ways in turn: a variable the model defines is read against its definition, a text
  // value is taken verbatim, and anything else is read as a number in the run's language and
  // re-formatted. Whatever comes out must still parse into the current value's type.
  user_->SetEntryReader([this](std::string_view variable, std::string_view entry,
                               const host::Variant& current, std::string& problem) {
    std::optional<std::string> read;
    // A null current item, or one that is no RefVariable, makes the cast yield null and falls
    // through to the type-based branches.
    if (const auto* known = dynamic_cast<const refhost::RefVariable*>(
            refhost::Current(session_->model(), host::ItemKind::Variable, variable).get())) {
      read = ReadPromptEntry(*known, entry, current, options_.language, problem);
    } else if (current.type() == host::Variant::Type::Text) {
      read = std::string(entry);
    } else if (const auto number = ReadNumber(entry, options_.language, problem)) {
      read = FormatNumber(*number);
    }
    // read is empty here only when a branch above declined, and that branch has already written
    // its own `problem`.
    if (read && !refhost::ParseEntry(*read, current)) {
      problem = "it does not fit " + std::string(variable);
      read.reset();
    }
    return read;
  });
}

MethodOutcome MethodRunner::Run(const std::string& method) {
  const std::size_t mark = link_.records().size();
  // Clears any cancellation kept from an earlier run, so Reason cannot report a stale one.
  user_->Reset();
  host_.Run(method);
  MethodOutcome outcome;
  const auto& builtins = host_.last_run();
  // Only the first builtin's state decides the abort; an empty last_run counts as not aborted.
  outcome.aborted = !builtins.empty() && builtins.front()->state().abort_raised();
  if (outcome.aborted) outcome.reason = Reason(mark, builtins.front()->state());
  const auto& records = link_.records();
  const auto aborting =
      builtins.empty() ? std::nullopt : builtins.front()->state().aborting_exchange();
  // The offset is checked against the records. For example, mark 5, offset 3 and only 7 records
  // leave the refusal fields unset.
  if (outcome.aborted && aborting && mark + *aborting < records.size()) {
    const device::ExchangeRecord& record = records[mark + *aborting];
    // A refusal is an exchange that communicated but got a non-zero code. A communication failure
    // that ended the run is reported through reason only.
    if (record.communication_status == 0 && record.response_code != 0) {
      outcome.ended_by_refusal = true;
      outcome.refused = ResponseText(record);
    }
  }
  // Collects the refusals the run went on past. Failed and accepted exchanges are skipped, and so
  // is the one that ended the run, which is already in `refused`.
  for (std::size_t i = mark; i < records.size(); ++i) {
    const device::ExchangeRecord& record = records[i];
    if (record.communication_status != 0 || record.response_code == 0) continue;
    if (aborting && i == mark + *aborting) continue;
    outcome.refusals.push_back(Describe(record));
    // `refused` keeps the ending refusal if there was one; otherwise it takes the first refusal in
    // record order.
    if (outcome.refused.empty()) outcome.refused = ResponseText(record);
  }
  // Every answer brought the device status; its post-read actions run once the run is over, as
  // a host starts no method inside another.
  const bool answered = std::any_of(records.begin() + static_cast<std::ptrdiff_t>(mark),
                                    records.end(), [](const device::ExchangeRecord& record) {
                                      // Forced answers do not count, so a run that saw only forced
                                      // answers triggers no post-read actions.
                                      return record.communication_status == 0 && !record.forced;
                                    });
  if (answered) {
    RunPostReadActions(*session_, {std::string(device::variable::kResponseCode),
                                   std::string(device::variable::kDeviceStatus)});
  }
  return outcome;
}

// Counts only writes that communicated, were accepted with code 0 and were not forced. It returns
// at the first one whose carried names include `variable`.
bool MethodRunner::Wrote(std::size_t mark, const std::string& variable) const {
  const auto& records = link_.records();
  for (std::size_t i = mark; i < records.size(); ++i) {
    const device::ExchangeRecord& record = records[i];
    if (record.operation != host::kOperationWrite || record.communication_status != 0 ||
        record.response_code != 0 || record.forced) {
      continue;
    }
    if (std::find(record.carried.begin(), record.carried.end(), variable) != record.carried.end()) {
      return true;
    }
  }
  return false;
}

// An answered exchange as a person reads it: the command, what it carried, and the response code
// with its text or the device status that mattered.
std::string MethodRunner::Describe(const device::ExchangeRecord& record) const {
  // Example: command 6 with no name, carrying "tag", code 0 and status 16, reads "command 6 for
  // tag was answered with device status 16".
  std::string reason = "command " + std::to_string(record.command);
  if (!record.name.empty()) reason += " (" + record.name + ")";
  if (!record.carried.empty()) {
    reason += " for";
    for (const std::string& name : record.carried) reason += " " + name;
  }
  // Code 0 here means the device status is what mattered, as when a status bit raised the abort.
  if (record.response_code == 0) {
    return reason + " was answered with device status " + std::to_string(record.device_status);
  }
  reason += " was answered with response code " + std::to_string(record.response_code);
  if (const auto text = CodeText(record)) reason += ": " + *text;
  return reason;
}

// The command's own text for the response code of an exchange, in the run's language.
std::optional<std::string> MethodRunner::CodeText(const device::ExchangeRecord& record) const {
  // Nothing is returned when the model lacks the command, the code has no text, or the text chosen
  // for the language is empty.
  if (const auto command = refhost::FindCommand(session_->model(), record.command)) {
    if (const auto description = refhost::ResponseCodeText(*command, record.response_code)) {
      const std::string_view text =
          refhost::SelectLanguage(*description, CodeOf(options_.language));
      if (!text.empty()) return std::string(text);
    }
  }
  return std::nullopt;
}

// What a refused exchange's verdict says: the code's text, else its number.
std::string MethodRunner::ResponseText(const device::ExchangeRecord& record) const {
  // Without a text, code 7 is reported as "response code 7".
  return CodeText(record).value_or("response code " + std::to_string(record.response_code));
}

// What raised the abort flag: an exchange (a failed one, a refusal, a device status), the user,
// or the option that raises it.
std::string MethodRunner::Reason(std::size_t mark, const refhost::MethodRunState& run) const {
  const auto& records = link_.records();
  // Priority: an in-range aborting exchange, then the user's cancellation, then the abort_after
  // option, then a generic line.
  if (const auto exchange = run.aborting_exchange();
      exchange && mark + *exchange < records.size()) {
    const device::ExchangeRecord& record = records[mark + *exchange];
    // A failed exchange has no response code to describe, so its recorded problem is reported
    // instead.
    if (record.communication_status != 0) return record.problem;
    return Describe(record);
  }
  if (user_->cancelled()) return *user_->cancelled();
  if (options_.abort_after > 0) {
    return "--abort-after " + std::to_string(options_.abort_after) + " raised the abort flag";
  }
  return "the abort flag was raised";
}

}  // namespace ddhost
