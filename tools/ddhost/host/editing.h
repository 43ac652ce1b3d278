#pragma once

// Writing a value as a host does, and reporting what changed: the path of every face that edits
// (the command line's `edit`, the web page, a state file applied).

#include <string>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/method_runner.h"
#include "tools/ddhost/host/run_verdict.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/host/value_changes.h"

namespace ddhost {

struct EditOptions {
  Language language = Language::English;  // of the texts, and of the numbers entered
  MethodRunner* methods = nullptr;        // runs the action lists; null: they are reported, not run
  Naming naming = Naming::Names;  // how the report and the errors name variables and methods
  bool show_host_only = false;    // report the host's own variables' changes too
  RunVerdict* verdict = nullptr;  // takes in how the edit ended, when given
};

// Writes `text` to `variable` as a host does: the pre-edit actions; the value in the host; the
// post-edit actions (which send most edited values themselves); the command that writes the value,
// unless a post-edit action has already written it to the device; a new read of every variable
// that a refresh relation of `variable` names. Returns the report: one line per value that
// changed, and notes. An action aborted or refused, a write the device refused and an access code
// that opened nothing go into `options.verdict`. Throws UsageError for an unknown variable or a
// value outside its type or its present enumeration, DeviceError when the host or the device
// refuses.
std::string Edit(Session& session, const std::string& variable, const std::string& text,
                 const EditOptions& options);

// The value that `text` stands for in `variable`'s type: a number as `language` writes numbers
// (whole where the variable takes whole numbers only), an entry's text of an enumeration (in any
// language), a text of at most its size in characters it can carry. Throws UsageError, naming the
// variable as `naming` says and saying why, when it fits none; nothing is rounded or cut.
host::Variant ParseValueFor(Session& session, const std::string& variable, const std::string& text,
                            Language language, Naming naming = Naming::Names);

}  // namespace ddhost
