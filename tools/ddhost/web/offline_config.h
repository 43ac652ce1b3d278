#pragma once

// Offline configuration: a state file held against the device, and the edits that write a file's
// chosen values through the same path as `ddhost edit`.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/session.h"
#include "tools/ddhost/web/ui_host.h"

namespace ddhost::web {

// One row per value of the file that differs from the device's: name, label, both values as
// shown, and whether it can be written now. Only the configuration counts: the component's
// variables that do not change by themselves. Throws UsageError for a file that is no state file.
nlohmann::json CompareWithDevice(Session& session, std::string_view file_text, Language language);

// The edits that give the device the file's values of `names`, in the file's order. Throws
// UsageError for a file that is no state file or a name that it does not hold.
std::vector<EditRequest> EditsFromFile(std::string_view file_text,
                                       const std::vector<std::string>& names);

}  // namespace ddhost::web
