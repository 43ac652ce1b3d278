#pragma once

// Whether the device still answers the page's refresh cycle, since when it does not, and when
// the host read each value it shows. A device across a network can go (its server stopped, a
// cable pulled): the page then says so in its header and marks the values it holds as stale,
// each with the time it was read.

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ddhost::web {

class DeviceAnswers {
 public:
  using Clock = std::chrono::system_clock;

  // Every value was read when the session began.
  explicit DeviceAnswers(Clock::time_point session_start = Clock::now());

  // A read of the cycle was answered (with values or a refusal) and brought these values.
  void Answered(const std::vector<std::string>& values, Clock::time_point at = Clock::now());
  // A read of the cycle got no answer.
  void NoAnswer(Clock::time_point at = Clock::now());
  bool answering() const { return !silent_since_; }

  // For the header: "answering", and while it is false, "no_answer" ("no answer since 10:41:07").
  void AddTo(nlohmann::json& header) const;
  // For one value while the device does not answer: "stale" ("read at 10:40:59").
  void Mark(const std::string& name, nlohmann::json& value) const;
  // For each variable entry of a menu's data.
  void MarkMenu(nlohmann::json& menu) const;

 private:
  Clock::time_point session_start_;
  std::optional<Clock::time_point> silent_since_;
  std::map<std::string, Clock::time_point, std::less<>> read_at_;
};

// A time of day as the page shows it: "10:41:07", local time.
std::string TimeOfDay(DeviceAnswers::Clock::time_point at);

}  // namespace ddhost::web
