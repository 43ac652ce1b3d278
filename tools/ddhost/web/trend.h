#pragma once

// The trend: the process values a host plots (the dynamic variables, loop current and percent of
// range), found as a host finds them and sampled once per refresh cycle into a bounded buffer.

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/lib/language.h"
#include "tools/ddhost/lib/session.h"

namespace ddhost::web {

// One plotted quantity: the page's key, its label, the variable behind it now and its unit.
struct TrendSeries {
  std::string key;  // "PV", "SV", "TV", "QV", "loop_current", "percent_range"
  std::string variable;
  std::string label;
  std::string unit;
};

// The series the device offers now, in the page's order: the dynamic variables' digital values,
// then the analog value and percent of range of the primary variable.
std::vector<TrendSeries> FindTrendSeries(Session& session, Language language);

struct TrendSample {
  double time = 0;                            // seconds since the ui started
  std::vector<std::optional<double>> values;  // one per series, nothing when unread
};

class TrendBuffer {
 public:
  explicit TrendBuffer(std::size_t capacity) : capacity_(capacity) {}

  // Takes one sample of the host's current values of `series`.
  void Add(double time, Session& session, const std::vector<TrendSeries>& series);
  // The samples at or after `since` (seconds), with the series' keys.
  nlohmann::json Since(double since, const std::vector<TrendSeries>& series) const;
  std::size_t size() const { return samples_.size(); }

 private:
  std::size_t capacity_;
  std::deque<TrendSample> samples_;
  std::vector<std::string> keys_;  // of the samples held; a change of series starts anew
};

}  // namespace ddhost::web
