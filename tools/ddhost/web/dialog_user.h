#pragma once

// The person at the web page as a method's user: each message and prompt becomes a step that the
// page shows in its dialog, and the run waits for the page's reply. The page answers through
// DialogChannel, from another thread than the run's.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/ddhost/host/method_user.h"

namespace ddhost::web {

// What the page answers to a step: go on (with an entry, for a prompt) or abort.
struct DialogReply {
  bool abort = false;
  std::string entry;
};

// The hand-over between one run (a job thread) and the page (request threads). A run shows one
// step at a time and waits for its reply; the page waits for the next step.
class DialogChannel {
 public:
  explicit DialogChannel(std::chrono::seconds reply_wait) : reply_wait_(reply_wait) {}

  // Run side: shows `step` and waits for the reply; nothing when none came within the wait.
  std::optional<DialogReply> Ask(nlohmann::json step);
  // Run side: the run has ended with `result`.
  void Finish(nlohmann::json result);
  // Starts a run that `about` names (its "title"), unless one runs; false when one does. The
  // check and the start are one step, so that two pages starting at once start one run.
  bool Begin(nlohmann::json about);

  // Page side: the step shown now, or the last run's result; waits up to `wait` while a run is
  // busy between steps. Every step and result names its run ("run"); a step that waits for an
  // answer says in how many seconds it ends the run unanswered ("answer_within_s").
  nlohmann::json Current(std::chrono::milliseconds wait);
  // Page side: answers the step shown now; false when none waits for an answer.
  bool Reply(const DialogReply& reply);
  bool running() const;
  // What runs now; nothing when no run does.
  std::optional<nlohmann::json> Running() const;
  std::chrono::seconds reply_wait() const { return reply_wait_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::chrono::seconds reply_wait_;
  bool running_ = false;
  nlohmann::json about_ = nlohmann::json::object();
  std::uint64_t step_number_ = 0;
  std::optional<nlohmann::json> step_;              // waiting for its reply
  std::chrono::steady_clock::time_point deadline_;  // of the step's answer
  std::optional<DialogReply> reply_;
  nlohmann::json result_ = {{"state", "idle"}};
};

class DialogUser final : public MethodUser {
 public:
  // `input_of` gives the input that edits a variable, for the prompt's field.
  DialogUser(DialogChannel& channel, std::function<nlohmann::json(const std::string&)> input_of)
      : channel_(&channel), input_of_(std::move(input_of)) {}

  bool ShowMessage(std::string_view text) override;
  bool ShowResponseCode(std::int32_t command, std::int32_t code, std::string_view text) override;
  std::optional<std::string> PromptForValue(std::string_view text, std::string_view variable,
                                            const host::Variant& current) override;
  const std::optional<std::string>& cancelled() const override { return cancelled_; }
  void Reset() override { cancelled_.reset(); }

 private:
  bool Show(nlohmann::json step);
  void Cancel(std::string reason);

  DialogChannel* channel_;
  std::function<nlohmann::json(const std::string&)> input_of_;
  std::optional<std::string> cancelled_;
};

}  // namespace ddhost::web
