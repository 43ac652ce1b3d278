#pragma once

// A HART-IP server of the simulated device in a child process of its own, on a free loopback
// port, until it is stopped: what a benchmark measures against when the server's memory must be
// its own, or when two servers must not share a process.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "frame/dd_data_model.h"
#include "tools/hartio/hartip/server.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace bench {

struct ForkedServer {
  pid_t pid = 0;
  std::uint16_t port = 0;

  void Stop() const {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
};

namespace forked {
inline hartip::Server* running = nullptr;
extern "C" inline void StopRunning(int) {
  if (running != nullptr) running->Stop();
}
}  // namespace forked

// `prepare` runs in the child before the device starts; what it returns lives as long as the
// server. Call before the program starts any thread.
inline ForkedServer ForkServer(
    hartip::ServerOptions options,
    std::function<std::shared_ptr<void>(device::SimulatedDevice&)> prepare = {}) {
  int ends[2];
  if (::pipe(ends) != 0) std::exit(1);
  const pid_t pid = ::fork();
  if (pid != 0) {
    ::close(ends[1]);
    std::uint16_t port = 0;
    if (::read(ends[0], &port, sizeof port) != sizeof port) std::exit(1);
    ::close(ends[0]);
    return {pid, port};
  }
  frame::DDDataModel component;
  device::WallClock clock;
  device::SimulatedDevice device(component);
  const std::shared_ptr<void> prepared = prepare ? prepare(device) : nullptr;
  device.Start(clock);
  device::DeviceResponder responder(device);
  options.port = 0;
  hartip::Server server(responder, options);
  forked::running = &server;
  ::signal(SIGTERM, &forked::StopRunning);
  const std::uint16_t port = server.endpoint().port;
  if (::write(ends[1], &port, sizeof port) != sizeof port) std::_Exit(1);
  server.Run();
  std::_Exit(0);
}

}  // namespace bench
