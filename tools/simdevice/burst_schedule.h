#pragma once

// When each bursting device of a server sends its next burst message. A device's period comes
// from its burst settings; the schedule is told whenever they may have changed and costs nothing
// for a device whose period stayed. Devices that start bursting together are spread over their
// period, as devices that were switched on at different moments are.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

namespace device {

class BurstSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // Device `index` bursts every `period` seconds from about `now` on; nothing: it does not.
  void Set(std::size_t index, std::optional<double> period, Clock::time_point now);
  // Appends the devices due at `now` to `due`, each set for its next period. A server that fell
  // behind sends each device's message once, not once for every period it missed.
  void TakeDue(Clock::time_point now, std::vector<std::size_t>& due);
  // When the next device is due; nothing when none bursts.
  std::optional<Clock::time_point> Next() const;

 private:
  struct Entry {
    Clock::time_point at;
    std::size_t index;
    std::uint32_t generation;
    bool operator>(const Entry& other) const { return at > other.at; }
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

  Clock::duration Period(std::size_t index) const;
  // Drops the entries of periods that changed since they were queued.
  void DropStale();

  std::vector<double> periods_;  // by device; 0: not bursting
  std::vector<std::uint32_t> generations_;
  Queue queue_;
};

}  // namespace device
