#include "tools/ddhost/web/dialog_user.h"

#include <algorithm>

#include "refhost/method_builtins.h"
#include "tools/ddhost/base/bounded_input.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost::web {

using nlohmann::json;

bool DialogChannel::Begin(json about) {
  std::lock_guard lock(mutex_);
  if (running_) return false;
  running_ = true;
  about_ = std::move(about);
  step_.reset();
  reply_.reset();
  result_ = {{"state", "busy"}};
  changed_.notify_all();
  return true;
}

std::optional<DialogReply> DialogChannel::Ask(json step) {
  std::unique_lock lock(mutex_);
  step["step"] = ++step_number_;
  step["run"] = about_;
  step_ = std::move(step);
  deadline_ = std::chrono::steady_clock::now() + reply_wait_;
  reply_.reset();
  changed_.notify_all();
  const bool answered = changed_.wait_for(lock, reply_wait_, [this] { return reply_.has_value(); });
  step_.reset();
  if (!answered) return std::nullopt;
  DialogReply reply = std::move(*reply_);
  reply_.reset();
  return reply;
}

void DialogChannel::Finish(json result) {
  std::lock_guard lock(mutex_);
  running_ = false;
  step_.reset();
  result_ = std::move(result);
  result_["run"] = about_;
  changed_.notify_all();
}

json DialogChannel::Current(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, wait, [this] { return !running_ || step_.has_value(); });
  if (step_) {
    json step = *step_;
    const auto left =
        std::chrono::ceil<std::chrono::seconds>(deadline_ - std::chrono::steady_clock::now());
    step["answer_within_s"] = std::max<std::int64_t>(0, left.count());
    return step;
  }
  if (running_) return {{"state", "busy"}, {"run", about_}};
  return result_;
}

std::optional<json> DialogChannel::Running() const {
  std::lock_guard lock(mutex_);
  if (!running_) return std::nullopt;
  return about_;
}

bool DialogChannel::Reply(const DialogReply& reply) {
  std::lock_guard lock(mutex_);
  if (!step_ || reply_) return false;
  reply_ = reply;
  // Answered: the page waits for the next step, not this one again.
  step_.reset();
  changed_.notify_all();
  return true;
}

bool DialogChannel::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool DialogUser::Show(json step) {
  const std::optional<DialogReply> reply = channel_->Ask(std::move(step));
  if (!reply) {
    Cancel("the page gave no answer in time");
    return false;
  }
  if (reply->abort) {
    Cancel("the user aborted");
    return false;
  }
  return true;
}

bool DialogUser::ShowMessage(std::string_view text) {
  return Show({{"state", "message"}, {"text", std::string(text)}});
}

bool DialogUser::ShowResponseCode(std::int32_t command, std::int32_t code, std::string_view text) {
  std::string shown =
      "command " + std::to_string(command) + " answered response code " + std::to_string(code);
  if (!text.empty()) shown += ": " + std::string(text);
  return Show({{"state", "message"}, {"text", shown}});
}

std::optional<std::string> DialogUser::PromptForValue(std::string_view text,
                                                      std::string_view variable,
                                                      const host::Variant& current) {
  const std::string name(variable);
  json step{{"state", "prompt"},
            {"text", std::string(text)},
            {"variable", name},
            {"input", input_of_(name)}};
  // The page names the variable by its label.
  const std::string named = step["input"].value("label", name);
  for (int refused = 0;;) {
    const std::optional<DialogReply> reply = channel_->Ask(step);
    if (!reply) {
      Cancel("the page gave no answer to the prompt for " + named + " in time");
      return std::nullopt;
    }
    if (reply->abort) {
      Cancel("the user aborted at the prompt for " + named);
      return std::nullopt;
    }
    std::string problem = "it is longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
    if (reply->entry.size() <= kMaxAnswerBytes) {
      problem.clear();
      if (std::optional<std::string> read = ReadEntry(name, reply->entry, current, problem)) {
        return read;
      }
    }
    // Entries that never fit (a page answering the same again and again) must not go on forever.
    if (++refused == kMaxRefusedAnswers) {
      Cancel(std::to_string(kMaxRefusedAnswers) + " answers in a row did not fit " + named);
      return std::nullopt;
    }
    step["error"] = Quoted(reply->entry) + " does not fit " + named + ": " + problem;
  }
}

void DialogUser::Cancel(std::string reason) {
  if (!cancelled_) cancelled_ = std::move(reason);
}

}  // namespace ddhost::web
