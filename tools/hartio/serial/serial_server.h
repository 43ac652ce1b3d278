#pragma once

// Devices as HART slaves on a serial line (`ddhost serve --serial`): one thread waits for bytes,
// hands them to the devices on the line and sends their replies. With line timing a reply waits
// for the device's turnaround and goes out byte by byte at the pace of 1200 baud, 11 bits per
// byte, as on a real line; without it, at once. A frame whose bytes pause longer than the gap
// is dropped as cut.

#include <atomic>
#include <chrono>
#include <vector>

#include "tools/hartio/serial/line_devices.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/hartio/wire/poll_clock.h"

namespace serial {

struct SerialServeOptions {
  bool line_timing = false;
  // From the end of a request to the start of the reply, with line timing.
  std::chrono::milliseconds turnaround{20};
  std::chrono::milliseconds gap{50};
};

class SerialServer {
 public:
  // The port and the devices outlive the server. Throws std::runtime_error when it cannot make
  // the pipe that stops it.
  SerialServer(TtyPort& port, std::vector<wire::FrameResponder*> devices,
               const SerialServeOptions& options, wire::PollClock& clock = wire::SystemPollClock());
  ~SerialServer();
  SerialServer(const SerialServer&) = delete;
  SerialServer& operator=(const SerialServer&) = delete;

  // Serves until Stop(); returns at once if Stop() came first. Throws wire::LinkError when the
  // port fails.
  void Run();
  // Safe from any thread and from a signal handler.
  void Stop();

  // What Run did; read it once Run has returned.
  const LineCounters& counters() const { return line_.counters(); }

 private:
  using Clock = std::chrono::steady_clock;

  void Reply(const std::vector<std::uint8_t>& bytes, Clock::time_point request_end);
  // Waits until `until` unless Stop() comes first; false when stopped.
  bool Pause(Clock::time_point until);

  TtyPort& port_;
  LineDevices line_;
  SerialServeOptions options_;
  wire::PollClock& clock_;
  int wake_read_ = -1;
  int wake_write_ = -1;
  std::atomic<bool> stopping_{false};
};

}  // namespace serial
