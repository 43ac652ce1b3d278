#pragma once

// The host behind the web page: one ddhost session, used by one thing at a time. Reads for the
// page, the refresh cycle and the runs (edits, methods, writing a file's values) take turns on
// it; a run goes on in a thread of its own and talks to the page through a dialog.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/run_verdict.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/device_answers.h"
#include "tools/ddhost/web/dialog_user.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/ddhost/web/trend.h"

namespace ddhost::web {

struct UiHostOptions {
  std::string connection;  // where the device is, as the header says it
  std::chrono::milliseconds refresh_period{1000};
  std::chrono::seconds reply_wait{900};  // how long a run waits for the page's answer
  std::size_t trend_samples = 3600;
};

// The names a run works on, and their new values as texts: one edit, or a file's chosen values.
struct EditRequest {
  std::string variable;
  std::string text;
};

class UiHost {
 public:
  UiHost(Session& session, UiHostOptions options);
  ~UiHost();
  UiHost(const UiHost&) = delete;
  UiHost& operator=(const UiHost&) = delete;

  // Calls `read` with the session when no run holds it (waiting up to `wait`); nothing when one
  // does. What `read` returns is handed back.
  std::optional<nlohmann::json> Read(
      const std::function<nlohmann::json(Session&, const ReadFailures&)>& read,
      std::chrono::milliseconds wait = std::chrono::milliseconds(2000));

  // Start a run that `title` names to every page; false when one is running already (or the
  // page works offline). Its result says how it ended ("outcome", in the words of
  // run_verdict.h) and what the device is left in ("left_in"), when that needs a step.
  // `requester` names who asked (the page's address), for the trail of writes.
  bool StartEdits(std::vector<EditRequest> edits, Language language, std::string title = "",
                  std::string requester = "web page");
  bool StartMethod(const std::string& method, Language language, std::string title = "",
                   std::string requester = "web page");
  DialogChannel& dialog() { return dialog_; }
  // Runs that have ended since the host began: what they wrote may have changed the device.
  std::uint64_t runs_ended() const { return runs_ended_; }

  // The refresh cycle: every period, the dynamic variables that some page shows, and the trend's
  // variables, are read from the device. A page says what it shows while it listens.
  using WatchId = std::uint64_t;
  WatchId Watch(std::set<std::string> names);
  void Unwatch(WatchId id);
  // One cycle now (the cycle thread calls it; a benchmark too).
  void RefreshOnce();
  // Waits up to `wait` for a cycle after `seen`; the number of the last cycle.
  std::uint64_t WaitForCycle(std::uint64_t seen, std::chrono::milliseconds wait);
  // Starts and stops the cycle thread.
  void StartRefresh();
  void StopRefresh();

  // While offline the cycle reads nothing and nothing is written.
  void SetConnected(bool connected) { connected_ = connected; }
  bool connected() const { return connected_; }

  // Whether the device answers the cycle; read under the session, as in Read.
  const DeviceAnswers& answers() const { return answers_; }

  // The trend's series and its samples after `since` seconds.
  nlohmann::json Trend(double since);
  // Runs `work` on the session when nothing else uses it (waiting for a run to end).
  void WithSession(const std::function<void(Session&)>& work);
  const UiHostOptions& options() const { return options_; }

 private:
  bool StartRun(Language language, nlohmann::json about,
                std::function<RunVerdict(Session&, DialogUser&, nlohmann::json&)> run);
  double Now();

  Session* session_;
  UiHostOptions options_;
  std::timed_mutex session_mutex_;  // held by whatever uses the session
  DialogChannel dialog_;
  std::thread run_thread_;

  std::mutex watch_mutex_;
  std::map<WatchId, std::set<std::string>> watches_;
  WatchId next_watch_ = 1;
  ReadFailures failures_;  // under session_mutex_
  DeviceAnswers answers_;  // under session_mutex_
  TrendBuffer trend_;      // under session_mutex_
  std::atomic<bool> connected_{true};
  std::atomic<std::uint64_t> runs_ended_{0};

  std::mutex cycle_mutex_;
  std::condition_variable cycle_changed_;
  std::condition_variable stop_signal_;
  std::uint64_t cycle_ = 0;
  bool stop_ = false;
  std::thread cycle_thread_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace ddhost::web
