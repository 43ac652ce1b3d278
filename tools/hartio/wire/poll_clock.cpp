/*
 * Implements PollClock with the steady clock and poll(2), as a single process-wide instance
 * created on its first use.
 */
#include "tools/hartio/wire/poll_clock.h"

#include <poll.h>

namespace wire {
namespace {

class SystemClock final : public PollClock {
 public:
  Clock::time_point Now() override { return Clock::now(); }
  int Wait(pollfd* fds, std::size_t count, int timeout_ms) override {
    return ::poll(fds, count, timeout_ms);
  }
};

}  // namespace

PollClock& SystemPollClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace wire
