#include "tools/ddhost/web/ui_host.h"

#include <algorithm>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/editing.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/host/method_runner.h"
#include "tools/ddhost/host/run_verdict.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/web/device_left_in.h"

namespace ddhost::web {

using nlohmann::json;

UiHost::UiHost(Session& session, UiHostOptions options)
    : session_(&session),
      options_(std::move(options)),
      dialog_(options_.reply_wait),
      trend_(options_.trend_samples),
      started_(std::chrono::steady_clock::now()) {
  // What the first reads of a remote device did not bring shows as failed until a read brings it.
  for (const UnreadValue& value : session.unread()) {
    failures_[value.name] = "not read: " + value.reason;
  }
}

UiHost::~UiHost() {
  StopRefresh();
  // A run that waits for the page ends once its wait is over; the page is gone by now.
  while (dialog_.running()) {
    dialog_.Reply(DialogReply{.abort = true});
    std::this_thread::yield();
  }
  if (run_thread_.joinable()) run_thread_.join();
}

std::optional<json> UiHost::Read(const std::function<json(Session&, const ReadFailures&)>& read,
                                 std::chrono::milliseconds wait) {
  std::unique_lock lock(session_mutex_, std::defer_lock);
  if (!lock.try_lock_for(wait)) return std::nullopt;
  return read(*session_, failures_);
}

bool UiHost::StartRun(Language language, json about,
                      std::function<RunVerdict(Session&, DialogUser&, json&)> run) {
  if (!connected_ || !dialog_.Begin(std::move(about))) return false;
  // Only the run that began touches the thread: the last run has finished its dialog by now.
  if (run_thread_.joinable()) run_thread_.join();
  run_thread_ = std::thread([this, language, run = std::move(run)] {
    json result = json::object();
    RunVerdict verdict;
    {
      std::lock_guard lock(session_mutex_);
      DialogUser user(dialog_, [this, language](const std::string& name) {
        const auto data = VariableData(*session_, name, language, failures_);
        if (!data) return json::object();
        json input = (*data)["input"];
        input["label"] = (*data)["label"];
        return input;
      });
      try {
        verdict = run(*session_, user, result);
      } catch (const std::exception& error) {
        result["error"] = error.what();
        verdict.Add(RunVerdict::Refused(error.what()));
      }
      if (const auto left = DeviceLeftIn(*session_, language)) result["left_in"] = *left;
    }
    result["state"] = "done";
    result["ok"] = verdict.end == RunEnd::Done;
    result["outcome"] = verdict.Words();
    ++runs_ended_;
    dialog_.Finish(std::move(result));
  });
  return true;
}

namespace {

// The simulated device records who sends what it is asked to write.
void SayWho(Session& session, const std::string& requester) {
  if (!session.remote()) session.device().SetRequester(requester);
}

}  // namespace

bool UiHost::StartEdits(std::vector<EditRequest> edits, Language language, std::string title,
                        std::string requester) {
  return StartRun(language, {{"title", std::move(title)}},
                  [edits = std::move(edits), language, requester](Session& session,
                                                                  DialogUser& user, json& result) {
                    SayWho(session, requester);
                    MethodRunOptions run_options;
                    run_options.language = language;
                    MethodRunner methods(session, run_options, user);
                    RunVerdict verdict;
                    EditOptions options{
                        .language = language, .methods = &methods, .naming = Naming::Labels};
                    result["edits"] = json::array();
                    for (const EditRequest& edit : edits) {
                      json one{{"variable", edit.variable}};
                      RunVerdict edit_verdict;
                      options.verdict = &edit_verdict;
                      try {
                        one["report"] = Edit(session, edit.variable, edit.text, options);
                      } catch (const UsageError& error) {
                        one["error"] = error.what();
                        edit_verdict.Add(RunVerdict::Refused(error.what()));
                      } catch (const DeviceError& error) {
                        one["error"] = error.what();
                        edit_verdict.Add(RunVerdict::Refused(error.what()));
                      }
                      one["ok"] = edit_verdict.end == RunEnd::Done;
                      one["outcome"] = edit_verdict.Words();
                      verdict.Add(edit_verdict);
                      result["edits"].push_back(std::move(one));
                    }
                    return verdict;
                  });
}

bool UiHost::StartMethod(const std::string& method, Language language, std::string title,
                         std::string requester) {
  return StartRun(
      language, {{"title", title.empty() ? method : std::move(title)}, {"method", method}},
      [method, language, requester](Session& session, DialogUser& user, json& result) {
        SayWho(session, requester);
        if (!session.model().item_list().Lookup(host::ItemKind::Method, method)) {
          result["error"] = "unknown method " + method;
          return RunVerdict::Refused("unknown method " + method);
        }
        MethodRunOptions run_options;
        run_options.language = language;
        MethodRunner runner(session, run_options, user);
        const ValueSnapshot before(session,
                                   ReportStyle{.language = language, .naming = Naming::Labels});
        const MethodOutcome outcome = runner.Run(method);
        result["method"] = method;
        result["report"] = before.Changes(session);
        result["refusals"] = outcome.refusals;
        if (outcome.aborted) {
          result["error"] =
              NameIn(session, method, Naming::Labels, language, host::ItemKind::Method) +
              " was aborted: " + outcome.reason;
        }
        return VerdictOf(outcome);
      });
}

UiHost::WatchId UiHost::Watch(std::set<std::string> names) {
  std::lock_guard lock(watch_mutex_);
  const WatchId id = next_watch_++;
  watches_.emplace(id, std::move(names));
  return id;
}

void UiHost::Unwatch(WatchId id) {
  std::lock_guard lock(watch_mutex_);
  watches_.erase(id);
}

double UiHost::Now() {
  // The device's own time where its process runs; else the time since the ui started.
  if (device::DeviceClock* clock = session_->clock()) return clock->Seconds();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void UiHost::RefreshOnce() {
  std::set<std::string> watched;
  {
    std::lock_guard lock(watch_mutex_);
    if (watches_.empty()) return;
    for (const auto& [id, names] : watches_) watched.insert(names.begin(), names.end());
  }
  std::unique_lock session_lock(session_mutex_, std::try_to_lock);
  // A run has the device; the cycle waits for the next period.
  if (!session_lock.owns_lock() || !connected_) return;
  Session& session = *session_;
  // A value that a reply of this cycle carried already is not asked for again: one transmitter
  // status command answers for all its bytes.
  std::set<std::string> read;
  const std::vector<std::string>& diagnostics = DiagnosticVariables();
  for (const std::string& name : watched) {
    if (read.count(name) > 0 || !session.model().Variable(name)) continue;
    const bool diagnostic =
        std::find(diagnostics.begin(), diagnostics.end(), name) != diagnostics.end();
    if (!diagnostic && !IsDynamic(session, name)) continue;
    try {
      const auto transfer = TransferVariable(session, name, Direction::Read);
      if (transfer && !transfer->refusal.empty()) {
        failures_[name] = transfer->refusal;
        answers_.Answered({});
        continue;
      }
      failures_.erase(name);
      if (!transfer) continue;
      std::vector<std::string> carried_values;
      for (const auto& [carried, value] : transfer->result.values) {
        read.insert(carried);
        failures_.erase(carried);
        carried_values.push_back(carried);
      }
      answers_.Answered(carried_values);
    } catch (const DeviceError& error) {
      failures_[name] = error.what();
      // A device that does not answer one read will not answer the next: each would wait out
      // the link's time-out while the page waits for the session.
      answers_.NoAnswer();
      break;
    }
  }
  TrendReading reading = ReadTrend(session, Language::English);
  if (reading.unanswered) {
    answers_.NoAnswer();
  } else if (reading.failure.empty()) {
    answers_.Answered({});
  }
  trend_.Add(Now(), std::move(reading));
  session_lock.unlock();
  std::lock_guard lock(cycle_mutex_);
  ++cycle_;
  cycle_changed_.notify_all();
}

std::uint64_t UiHost::WaitForCycle(std::uint64_t seen, std::chrono::milliseconds wait) {
  std::unique_lock lock(cycle_mutex_);
  cycle_changed_.wait_for(lock, wait, [&] { return cycle_ > seen || stop_; });
  return cycle_;
}

void UiHost::StartRefresh() {
  cycle_thread_ = std::thread([this] {
    std::unique_lock lock(cycle_mutex_);
    while (!stop_) {
      const auto next = std::chrono::steady_clock::now() + options_.refresh_period;
      if (stop_signal_.wait_until(lock, next, [this] { return stop_; })) break;
      lock.unlock();
      RefreshOnce();
      lock.lock();
    }
  });
}

void UiHost::StopRefresh() {
  {
    std::lock_guard lock(cycle_mutex_);
    stop_ = true;
    cycle_changed_.notify_all();
    stop_signal_.notify_all();
  }
  if (cycle_thread_.joinable()) cycle_thread_.join();
}

json UiHost::Trend(double since) {
  std::unique_lock lock(session_mutex_, std::defer_lock);
  if (!lock.try_lock_for(std::chrono::seconds(2))) return {{"busy", true}};
  return trend_.Since(since);
}

void UiHost::WithSession(const std::function<void(Session&)>& work) {
  std::lock_guard lock(session_mutex_);
  work(*session_);
}

}  // namespace ddhost::web
