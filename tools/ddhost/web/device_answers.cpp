#include "tools/ddhost/web/device_answers.h"

#include <ctime>

namespace ddhost::web {

DeviceAnswers::DeviceAnswers(Clock::time_point session_start) : session_start_(session_start) {}

void DeviceAnswers::Answered(const std::vector<std::string>& values, Clock::time_point at) {
  silent_since_.reset();
  for (const std::string& name : values) read_at_.insert_or_assign(name, at);
}

void DeviceAnswers::NoAnswer(Clock::time_point at) {
  if (!silent_since_) silent_since_ = at;
}

void DeviceAnswers::AddTo(nlohmann::json& header) const {
  header["answering"] = answering();
  if (silent_since_) header["no_answer"] = "no answer since " + TimeOfDay(*silent_since_);
}

void DeviceAnswers::Mark(const std::string& name, nlohmann::json& value) const {
  if (!silent_since_) return;
  const auto found = read_at_.find(name);
  value["stale"] = "read at " + TimeOfDay(found == read_at_.end() ? session_start_ : found->second);
}

void DeviceAnswers::MarkMenu(nlohmann::json& menu) const {
  if (!silent_since_ || !menu.contains("entries")) return;
  for (nlohmann::json& entry : menu["entries"]) {
    if (entry.value("kind", "") == "variable" && entry.contains("shown")) {
      Mark(entry["name"].get<std::string>(), entry);
    }
  }
}

std::string TimeOfDay(DeviceAnswers::Clock::time_point at) {
  const std::time_t seconds = DeviceAnswers::Clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

}  // namespace ddhost::web
