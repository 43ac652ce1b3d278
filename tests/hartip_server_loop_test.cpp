// The server's loop over loopback: how often it wakes while its peers stay idle (with a clock of
// the test's own, so no test waits for the time it checks), and the share of sessions and
// connections one peer address gets.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "support/hartip_server.h"
#include "support/raw_hartip.h"

namespace {

using namespace hartip;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing_support::HartIpServer;
using testing_support::RawSocket;
using testing_support::ReceiveWithin;
using testing_support::ResponseStatus;
using testing_support::SendRaw;

// Stands still while the test sets its peers up (the server then waits on its sockets a few
// milliseconds at a time), then lets an idle interval pass as fast as the server's waits ask:
// each wait that finds no socket ready moves the clock to the wait's end and is one wake-up. A
// server that waits with a deadline already past, over and over, shows as kMaxWakeups.
class IdleClock final : public wire::PollClock {
 public:
  static constexpr int kMaxWakeups = 10'000;

  Clock::time_point Now() override { return Clock::time_point(Clock::duration(now_.load())); }

  int Wait(pollfd* fds, std::size_t count, int timeout_ms) override {
    if (!idle_.load() || over_.load()) {
      return ::poll(fds, count, timeout_ms < 0 ? 5 : std::min(timeout_ms, 5));
    }
    const int ready = ::poll(fds, count, 0);
    if (ready != 0) return ready;
    const Clock::duration now(now_.load());
    const Clock::duration next =
        timeout_ms < 0 ? end_ : std::min(end_, now + milliseconds(timeout_ms));
    now_.store(next.count());
    if (++wakeups_ >= kMaxWakeups || next >= end_) {
      std::lock_guard lock(mutex_);
      over_.store(true);
      ended_.notify_all();
    }
    return 0;
  }

  // Lets `interval` pass on the server's clock; returns the wake-ups it took.
  int Idle(Clock::duration interval) {
    end_ = Clock::duration(now_.load()) + interval;
    idle_.store(true);
    std::unique_lock lock(mutex_);
    // A real wait only as the safeguard against a loop that stopped waiting altogether.
    ended_.wait_for(lock, seconds(60), [&] { return over_.load(); });
    return wakeups_;
  }

 private:
  std::atomic<Clock::rep> now_{0};
  std::atomic<bool> idle_{false};
  std::atomic<bool> over_{false};
  Clock::duration end_{};
  int wakeups_ = 0;
  std::mutex mutex_;
  std::condition_variable ended_;
};

struct IdleCase {
  const char* what;
  int type;                            // SOCK_STREAM or SOCK_DGRAM
  std::optional<std::uint32_t> timer;  // the inactivity timer asked for; none: no session
  bool ends;                           // the session or connection ends within the interval
};

void PrintTo(const IdleCase& c, std::ostream* out) {
  *out << c.what;
}

class ServerWhileIdle : public testing::TestWithParam<IdleCase> {};

// Over a minute of silence the server wakes only for real deadlines: the end of a session's
// timer, or the end of the time a connection without a session may stay.
TEST_P(ServerWhileIdle, WakesOnlyForRealDeadlines) {
  const IdleCase& c = GetParam();
  IdleClock clock;
  HartIpServer server({}, {}, clock);
  const hartip::Socket peer = RawSocket(server.port(), c.type);
  if (c.timer) {
    SendRaw(peer, testing_support::InitiateMessage(*c.timer));
    ASSERT_EQ(ResponseStatus(ReceiveWithin(peer, milliseconds(5000))), status::kSuccess);
  }
  const int wakeups = clock.Idle(seconds(60));
  server.Stop();
  EXPECT_LE(wakeups, 3) << c.what;
  EXPECT_EQ(server.counters().sessions_expired, c.ends && c.timer ? 1u : 0u) << c.what;
  if (c.type == SOCK_STREAM) {
    bool closed = false;
    ReceiveWithin(peer, milliseconds(0), &closed);
    EXPECT_EQ(closed, c.ends) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerWhileIdle,
                         testing::Values(IdleCase{"TCP session older than the handshake time",
                                                  SOCK_STREAM, 600'000, false},
                                         IdleCase{"TCP session that runs out", SOCK_STREAM, 1000,
                                                  true},
                                         IdleCase{"UDP session", SOCK_DGRAM, 600'000, false},
                                         IdleCase{"TCP connection that never starts a session",
                                                  SOCK_STREAM, std::nullopt, true}));

// One address that takes every session and connection it can gets its share only; a client on
// another address is still served, over UDP and TCP.
TEST(HartIpServerShares, OneAddressCannotLockTheOthersOut) {
  ServerOptions options;
  options.limits.max_sessions = 4;
  options.limits.max_sessions_per_address = 2;
  options.max_connections = 4;
  options.max_connections_per_address = 2;
  HartIpServer server(options);

  std::vector<hartip::Socket> attacker;
  std::vector<int> statuses;
  for (int i = 0; i < 4; ++i) {
    attacker.push_back(RawSocket(server.port(), SOCK_DGRAM, "127.0.0.2"));
    SendRaw(attacker.back(), testing_support::InitiateMessage(600'000));
    statuses.push_back(ResponseStatus(ReceiveWithin(attacker.back(), milliseconds(5000))));
  }
  EXPECT_EQ(statuses, (std::vector<int>{status::kSuccess, status::kSuccess,
                                        status::kAllSessionsInUse, status::kAllSessionsInUse}));
  std::vector<bool> closed_at_once;
  for (int i = 0; i < 4; ++i) {
    attacker.push_back(RawSocket(server.port(), SOCK_STREAM, "127.0.0.2"));
    bool closed = false;
    // The connections past the share are closed as soon as they are accepted; the first two stay
    // open for their handshake time (10 s), which the test does not wait for.
    if (i >= 2) ReceiveWithin(attacker.back(), milliseconds(5000), &closed);
    closed_at_once.push_back(closed);
  }
  EXPECT_EQ(closed_at_once, (std::vector<bool>{false, false, true, true}));

  for (int type : {SOCK_DGRAM, SOCK_STREAM}) {
    const hartip::Socket client = RawSocket(server.port(), type, "127.0.0.3");
    SendRaw(client, testing_support::InitiateMessage(60'000));
    EXPECT_EQ(ResponseStatus(ReceiveWithin(client, milliseconds(5000))), status::kSuccess) << type;
    SendRaw(client, testing_support::Command0Message(2));
    EXPECT_EQ(ResponseStatus(ReceiveWithin(client, milliseconds(5000))), status::kSuccess) << type;
  }
  server.Stop();
  EXPECT_EQ(server.counters().connections_refused, 2u);
}

}  // namespace
