#pragma once

// `ddhost edit`: writing a value as a host does, and reporting what changed.

#include <string>

#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/method_runner.h"
#include "tools/ddhost/lib/run_verdict.h"
#include "tools/ddhost/lib/session.h"

namespace ddhost {

struct EditOptions {
  Language language = Language::English;
  MethodRunner* methods = nullptr;  // runs the action lists; null: they are reported, not run
  RunVerdict* verdict = nullptr;    // takes in how the edit ended, when given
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

// The value that `text` stands for in `variable`'s type: a number, an entry's text of an
// enumeration (in any language), a text. Throws UsageError when it fits none.
host::Variant ParseValueFor(Session& session, const std::string& variable, const std::string& text,
                            Language language);

}  // namespace ddhost
