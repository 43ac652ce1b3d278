/*
 * Supplies one function-local static ServerClock, shared by every caller, that reads time from
 * Clock::now and waits with poll.
 */
#include "tools/ddhost/hartip/server_clock.h"

#include <poll.h>

namespace hartip {
namespace {

class SystemClock final : public ServerClock {
 public:
  Clock::time_point Now() override { return Clock::now(); }
  int Wait(pollfd* fds, std::size_t count, int timeout_ms) override {
    return ::poll(fds, count, timeout_ms);
  }
};

}  // namespace

ServerClock& SystemServerClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace hartip
