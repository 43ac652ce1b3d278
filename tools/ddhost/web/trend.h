#pragma once

// The trend: the process values a host plots, read through the session as any host reads them
// (the loop current and the dynamic variables, and percent of range by the component's command),
// sampled once per refresh cycle into a bounded buffer over the device's time.

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"

namespace ddhost::web {

// One plotted quantity: the page's key, its label and its unit.
struct TrendSeries {
  std::string key;  // "PV", "SV", "TV", "QV", "loop_current", "percent_range"
  std::string label;
  std::string unit;
  bool operator==(const TrendSeries&) const = default;
};

struct TrendReading {
  std::vector<TrendSeries> series;
  std::vector<std::optional<double>> values;  // one per series; nothing when unread
  std::string failure;                        // why a read failed; empty when none did
  bool unanswered = false;                    // the device did not answer a read at all
};

// Reads the trend's values from the device now (its replies also land in the host's model).
TrendReading ReadTrend(Session& session, Language language);

class TrendBuffer {
 public:
  explicit TrendBuffer(std::size_t capacity) : capacity_(capacity) {}

  // Keeps one sample at `time` (seconds of the device's clock). A sample at the time of the last
  // one replaces it: the trend advances with the device's time, not with the reads. Other series
  // than before start the buffer anew.
  void Add(double time, TrendReading reading);
  // The series and the samples after `since` (seconds).
  nlohmann::json Since(double since) const;
  std::size_t size() const { return samples_.size(); }

 private:
  struct Sample {
    double time = 0;
    std::vector<std::optional<double>> values;
  };
  std::size_t capacity_;
  std::vector<TrendSeries> series_;
  std::deque<Sample> samples_;
  std::string failure_;
};

}  // namespace ddhost::web
