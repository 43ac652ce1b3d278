#pragma once

// Offline configuration: a state file held against the device, and the edits that write a file's
// chosen values through the same path as `ddhost edit`.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/ui_host.h"

namespace ddhost::web {

// A state file as the page hands it over: its name (for every message about it) and its text.
struct OfflineFile {
  std::string name;
  std::string_view text;
};

// "differences": one row per value of the file that differs from the device's (name, label, both
// values as shown, and whether it can be written now); "unknown": the names in the file that no
// variable of the device has. Only the configuration counts: the component's variables that do
// not change by themselves and that a command carries; numbers count as the device holds them (a
// float in four bytes). Throws UsageError naming the file for one that is no state file or that
// comes from another device type or revision.
nlohmann::json CompareWithDevice(Session& session, const OfflineFile& file, Language language);

// The edits that give the device the file's values of `names`, in the file's order. Throws
// UsageError naming the file for one that is no state file, comes from another device or does not
// hold a name. Numbers are written as `language` writes them, the language the edits read them in.
std::vector<EditRequest> EditsFromFile(Session& session, const OfflineFile& file,
                                       const std::vector<std::string>& names,
                                       Language language = Language::English);

}  // namespace ddhost::web
