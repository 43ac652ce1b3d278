#pragma once

// `ddhost edit`: writing a value as a host does, and reporting what changed.

#include <functional>
#include <string>

#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/session.h"

namespace ddhost {

// Runs one method of an action list; false when the run was aborted.
using ActionRunner = std::function<bool(const std::string& method)>;

struct EditOptions {
  Language language = Language::English;
  ActionRunner run_action;  // null: action lists are reported, not run
};

// Writes `text` to `variable`: the pre-edit actions, the command that writes it, the post-edit
// actions, and a new read of every variable that a refresh relation of `variable` names. Returns
// the report: one line per value that changed, and notes. Throws UsageError for an unknown
// variable or a value outside its type, DeviceError when the host or the device refuses.
std::string Edit(Session& session, const std::string& variable, const std::string& text,
                 const EditOptions& options);

// The value that `text` stands for in `variable`'s type: a number, an entry's text of an
// enumeration (in any language), a text. Throws UsageError when it fits none.
host::Variant ParseValueFor(Session& session, const std::string& variable, const std::string& text,
                            Language language);

}  // namespace ddhost
