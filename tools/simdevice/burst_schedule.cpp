#include "tools/simdevice/burst_schedule.h"

#include <cmath>

namespace device {
namespace {

// Spreads devices over their period by the golden ratio's fractions: any number of them lands
// evenly, whatever their indexes.
double Spread(std::size_t index) {
  constexpr double kGoldenFraction = 0.6180339887498949;
  double whole = 0;
  return std::modf(static_cast<double>(index) * kGoldenFraction, &whole);
}

}  // namespace

BurstSchedule::Clock::duration BurstSchedule::Period(std::size_t index) const {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(periods_[index]));
}

void BurstSchedule::Set(std::size_t index, std::optional<double> period, Clock::time_point now) {
  if (index >= periods_.size()) {
    periods_.resize(index + 1, 0);
    generations_.resize(index + 1, 0);
  }
  const double seconds = period && *period > 0 ? *period : 0;
  if (periods_[index] == seconds) return;
  periods_[index] = seconds;
  ++generations_[index];
  if (seconds == 0) return;
  const auto first = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(seconds * Spread(index)));
  queue_.push({now + first, index, generations_[index]});
}

void BurstSchedule::DropStale() {
  while (!queue_.empty() && queue_.top().generation != generations_[queue_.top().index]) {
    queue_.pop();
  }
}

void BurstSchedule::TakeDue(Clock::time_point now, std::vector<std::size_t>& due) {
  for (DropStale(); !queue_.empty() && queue_.top().at <= now; DropStale()) {
    Entry entry = queue_.top();
    queue_.pop();
    due.push_back(entry.index);
    entry.at += Period(entry.index);
    if (entry.at <= now) entry.at = now + Period(entry.index);
    queue_.push(entry);
  }
}

std::optional<BurstSchedule::Clock::time_point> BurstSchedule::Next() const {
  // A stale entry may come first; waking for it early costs one empty round.
  if (queue_.empty()) return std::nullopt;
  return queue_.top().at;
}

}  // namespace device
