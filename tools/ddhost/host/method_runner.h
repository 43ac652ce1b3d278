#pragma once

// ddhost's method runs: our host's MethodHost over the session's model, talking to the device
// through a MethodLink and to the person through a MethodUser (the terminal, the web page's
// dialog, or none). One runner serves every run of a call: a method run and the action lists of
// an edit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "refhost/method_host.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/method_user.h"
#include "tools/ddhost/host/session.h"
#include "tools/simdevice/method_link.h"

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
  // Messages and prompts go to `user`, who must outlive the runner.
  MethodRunner(Session& session, const MethodRunOptions& options, MethodUser& user);

  // Runs a registered method as the host starts it.
  MethodOutcome Run(const std::string& method);

  // Whether an exchange accepted by the device since the `mark`-th exchange wrote `variable`.
  bool Wrote(std::size_t mark, const std::string& variable) const;
  std::size_t exchanges() const { return link_.records().size(); }

  const refhost::MethodTrace& trace() const { return host_.trace(); }

 private:
  void Configure();
  std::string Reason(std::size_t mark, const refhost::MethodRunState& run) const;
  std::string Describe(const device::ExchangeRecord& record) const;
  std::optional<std::string> CodeText(const device::ExchangeRecord& record) const;
  std::string ResponseText(const device::ExchangeRecord& record) const;

  Session* session_;
  MethodRunOptions options_;
  device::MethodLink link_;
  MethodUser* user_;
  refhost::MethodHost host_;
};

}  // namespace ddhost
