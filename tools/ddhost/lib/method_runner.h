#pragma once

// ddhost's method runs: our host's MethodHost over the session's model, talking to the simulated
// device through a MethodLink and to the person through a TerminalUser. One runner serves
// every run of a ddhost call (`run`, and the action lists of `edit`).

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/method_host.h"
#include "tools/ddhost/device/method_link.h"
#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/method_user.h"
#include "tools/ddhost/lib/session.h"
#include "tools/ddhost/lib/terminal_user.h"

namespace ddhost {

struct MethodRunOptions {
  Language language = Language::English;
  std::vector<std::string> answers;  // entries for the prompts, in order
  bool trace = false;
  std::int32_t abort_after = 0;  // above 0: the abort flag turns true from that read of it on
  // What GetStatusValue answers for these names.
  std::map<std::string, std::int16_t, std::less<>> status_values;
  std::optional<std::int32_t> response_code;  // the device's answer to the first command
  bool show_host_only = false;  // `run`'s report shows the host's own variables' changes too
};

struct MethodOutcome {
  bool aborted = false;
  std::string reason;  // why, for an aborted run
  // Exchanges the device answered with a non-zero response code that the run went on past (its
  // body takes response codes itself), each said as `reason` says an exchange.
  std::vector<std::string> refusals;
  // The response code's text of the first exchange the device refused (the one that ended the
  // run, when one did), and whether one did.
  std::string refused;
  bool ended_by_refusal = false;
};

class MethodRunner {
 public:
  // Messages and prompts go to `dialogue`; prompts without a given answer are shown on `asking`
  // and read `in`.
  MethodRunner(Session& session, const MethodRunOptions& options, std::ostream& dialogue,
               std::ostream& asking, std::istream& in);
  // Messages and prompts go to `user` (options.answers are not used), who must outlive the runner.
  MethodRunner(Session& session, const MethodRunOptions& options, MethodUser& user);

  // Runs a registered method as the host starts it.
  MethodOutcome Run(const std::string& method);

  // Whether an exchange accepted by the device since the `mark`-th exchange wrote `variable`.
  bool Wrote(std::size_t mark, const std::string& variable) const;
  std::size_t exchanges() const { return link_.records().size(); }

  const refhost::MethodTrace& trace() const { return host_.trace(); }

 private:
  MethodRunner(Session& session, const MethodRunOptions& options,
               std::unique_ptr<TerminalUser> terminal);
  void Configure();
  std::string Reason(std::size_t mark, const refhost::MethodRunState& run) const;
  std::string Describe(const device::ExchangeRecord& record) const;
  std::optional<std::string> CodeText(const device::ExchangeRecord& record) const;
  std::string ResponseText(const device::ExchangeRecord& record) const;

  Session* session_;
  MethodRunOptions options_;
  device::MethodLink link_;
  std::unique_ptr<TerminalUser> terminal_;  // the user, when none is handed in
  MethodUser* user_;
  refhost::MethodHost host_;
};

}  // namespace ddhost
