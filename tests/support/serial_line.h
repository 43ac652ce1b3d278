#pragma once

// A serial line for tests without hardware: a pseudo-terminal pair whose host end a link opens
// by its path, while the test plays the far end (the line and the devices on it) in its own
// thread, driven by a clock of its own. Time passes only when the link waits and nothing is due:
// the clock then jumps to the next byte the far end has scheduled, or to the end of the wait.
// The kernel hands bytes across a pseudo-terminal a little later than they were written, so
// each hand-over is awaited on the file descriptors (bounded), never on a clock.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/serial/line_devices.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/hartio/wire/poll_clock.h"

namespace testing_support {

using LineClock = std::chrono::steady_clock;

// The two ends of a pseudo-terminal: the line (the test's end) and the path of the host's end.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& path() const { return path_; }
  int line() const { return line_; }
  // Bytes waiting at the host's end, not yet read by it.
  std::size_t WaitingAtHost() const;

 private:
  int line_ = -1;
  int host_ = -1;  // held open so that the line never sees a hang-up
  std::string path_;
};

// What a fault does to the reply of one request.
enum class Fault : std::uint8_t {
  None,
  Silence,           // no reply at all
  NoiseBefore,       // noise bytes, then the reply
  NoiseAfter,        // the reply, then noise bytes
  WrongCheckByte,    // the reply's check byte changed
  Cut,               // the reply stops four bytes before its end
  SlowBytes,         // the reply's bytes come `slow_gap` apart
  OtherMasterFirst,  // a reply to the secondary master comes before the reply
  BurstFirst,        // a burst frame comes before the reply
  DamagedRequest,    // the request reaches the devices with a wrong check byte
};

// The far end of the line: the devices on it, answering each request after a turnaround, byte
// by byte at 1200 baud, with the faults given for the requests in turn.
class ScriptedLine {
 public:
  // `host_sent` and `host_read` count the bytes the host's port has sent and read, so that each
  // hand-over can be awaited.
  ScriptedLine(PtyPair& pty, std::vector<wire::FrameResponder*> devices,
               std::function<std::uint64_t()> host_sent, std::function<std::uint64_t()> host_read);

  // The faults for the next requests, in order; later requests get none.
  void Script(std::vector<Fault> faults) { faults_.assign(faults.begin(), faults.end()); }
  std::chrono::milliseconds turnaround{20};
  std::chrono::milliseconds slow_gap{30};

  // Reads what the host has sent; writes what is due at `now`.
  void Act(LineClock::time_point now);
  // When the next byte is due; nothing when the line waits for the host.
  std::optional<LineClock::time_point> Next() const;

  const serial::LineCounters& counters() const { return devices_.counters(); }
  // Every request frame heard, as bytes from the preambles on.
  std::size_t requests_heard() const { return devices_.counters().requests; }

 private:
  void Schedule(std::vector<std::uint8_t> reply, LineClock::time_point request_end);

  PtyPair& pty_;
  serial::LineDevices devices_;
  std::function<std::uint64_t()> host_sent_;
  std::function<std::uint64_t()> host_read_;
  std::deque<Fault> faults_;
  struct Due {
    LineClock::time_point at;
    std::uint8_t byte;
    bool from_device;  // a device's frame, which it stops sending once a new request comes
  };
  std::deque<Due> due_;
  std::uint64_t received_ = 0;
  std::uint64_t written_ = 0;
};

// The clock of a link under test: its waits let the line act, and time jumps instead of passing.
// Without a line (a server under test, driven from outside) a wait with a time-out finds the
// descriptors as they are and jumps to its end; a wait without one waits for them, bounded.
class DrivenClock : public wire::PollClock {
 public:
  explicit DrivenClock(ScriptedLine* line = nullptr) : line_(line) {}
  void Drive(ScriptedLine* line) { line_ = line; }

  Clock::time_point Now() override { return now_; }
  int Wait(pollfd* fds, std::size_t count, int timeout_ms) override;
  // How much time has passed.
  std::chrono::milliseconds Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - start_);
  }

 private:
  ScriptedLine* line_;
  Clock::time_point start_ = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now_ = start_;
};

}  // namespace testing_support
