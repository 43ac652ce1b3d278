#pragma once

// What the server's loop asks of time: the time now, and a wait for its sockets that ends at a
// deadline. The loop computes every deadline from Now(), so a test can drive it with a clock of
// its own and count how often it wakes, without waiting on a real clock.

#include <chrono>
#include <cstddef>

struct pollfd;

namespace wire {

class PollClock {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~PollClock() = default;
  virtual Clock::time_point Now() = 0;
  // As poll(2): waits until one of `fds` is ready or `timeout_ms` has passed (-1: no limit).
  virtual int Wait(pollfd* fds, std::size_t count, int timeout_ms) = 0;
};

// The steady clock and poll(2).
PollClock& SystemPollClock();

}  // namespace wire
