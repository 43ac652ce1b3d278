#include "tools/ddhost/cli/run_method.h"

#include <charconv>
#include <limits>
#include <ostream>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/name_suggestion.h"
#include "tools/ddhost/cli/terminal_user.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {

MethodOutcome RunMethod(Session& session, const std::string& method,
                        const MethodRunOptions& options, std::ostream& out, std::ostream& err,
                        std::istream& in) {
  if (!session.model().item_list().Lookup(host::ItemKind::Method, method)) {
    session.UnknownItem("method", method, host::ItemKind::Method);
  }
  const ValueSnapshot before(
      session, ReportStyle{.language = options.language, .show_host_only = options.show_host_only});
  // The trace holds every message and prompt; standard output then carries the trace alone.
  std::ostream discarded(nullptr);
  TerminalUser user(options.answers, options.trace ? discarded : out, options.trace ? err : out,
                    in);
  MethodRunner runner(session, options, user);
  const MethodOutcome outcome = runner.Run(method);
  if (options.trace) {
    for (const std::string& line : runner.trace().Lines()) out << line << "\n";
  } else {
    out << before.Changes(session);
  }
  for (const std::string& refusal : outcome.refusals) err << "note: " << refusal << "\n";
  return outcome;
}

void AddStatusValue(Session& session, const std::string& text, MethodRunOptions& options) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--status " + Printable(text) + ": expected NAME=VALUE");
  }
  const std::string name = text.substr(0, equals);
  if (!session.model().Variable(name)) {
    throw UsageError("--status: unknown variable " + Quoted(name) +
                     SuggestionSuffix(name, session.Names(host::ItemKind::Variable)));
  }
  const std::string_view value = std::string_view(text).substr(equals + 1);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || value.empty() ||
      number < std::numeric_limits<std::int16_t>::min() ||
      number > std::numeric_limits<std::int16_t>::max()) {
    throw UsageError("--status " + Printable(text) +
                     ": expected a whole number from -32768 to 32767");
  }
  options.status_values.insert_or_assign(name, static_cast<std::int16_t>(number));
}

}  // namespace ddhost
