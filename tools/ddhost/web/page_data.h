#pragma once

// What the web page shows, as JSON read from the host's model: the header, one menu level with
// its values, one variable with the input that edits it, and the diagnostics. Everything is read
// through the same host objects that `ddhost menu` and `ddhost edit` read.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"

namespace ddhost::web {

// The last failed read of a variable, by name: what the page marks on the value.
using ReadFailures = std::map<std::string, std::string, std::less<>>;

// The device's identity and status for the page's header; `connection` says where it is.
nlohmann::json HeaderData(Session& session, const std::string& connection, Language language);

// The entries of `menu` with their values; invalid ones are left out, as `ddhost menu` leaves
// them out. Nothing when no such menu is registered.
std::optional<nlohmann::json> MenuData(Session& session, const std::string& menu, Language language,
                                       const ReadFailures& failures);

// One variable's value as shown and as the input that edits it takes it (the kind of input,
// entries offered now, bits, range, size). Nothing when no such variable is registered.
std::optional<nlohmann::json> VariableData(Session& session, const std::string& name,
                                           Language language, const ReadFailures& failures);

// One value as the page shows it: "shown" through its type, "error" when its last read failed.
nlohmann::json ValueData(Session& session, const std::string& name, Language language,
                         const ReadFailures& failures);

// The device status and the transmitter-specific status bytes as lamps with their texts, and the
// component's error log.
nlohmann::json DiagnosticsData(Session& session, Language language, const ReadFailures& failures);

// The variables the diagnostics show, which a host reads with the transmitter status command.
const std::vector<std::string>& DiagnosticVariables();

// Whether `name` changes by itself (its class), so that the page's refresh reads it again.
bool IsDynamic(Session& session, const std::string& name);

}  // namespace ddhost::web
