/*
 * Serves devices as slaves on a serial line. Run waits on both the port and a wake pipe, hands the
 * bytes to LineDevices, and sends each reply through Reply, which with line timing paces the bytes
 * through Pause. Stop sets stopping_ and writes a byte to the pipe, so that a wait in Run or Pause
 * returns at once. While a frame is open, Run's wait is limited to the gap, and when the gap
 * passes it drops the frame with LineQuiet.
 */
#include "tools/hartio/serial/serial_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tools/hartio/wire/hart_link.h"

namespace serial {
namespace {

// Rounds up so a wait never ends before its time: 0.2 ms becomes 1. A time already past gives 0.
int Milliseconds(std::chrono::steady_clock::duration duration) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  return static_cast<int>(std::max<std::int64_t>(0, ms));
}

}  // namespace

SerialServer::SerialServer(TtyPort& port, std::vector<wire::FrameResponder*> devices,
                           const SerialServeOptions& options, wire::PollClock& clock)
    : port_(port), line_(std::move(devices)), options_(options), clock_(clock) {
  int fds[2];
  // Non-blocking, so that Stop's write cannot block even if the pipe is full. The wake byte is
  // never read, so after Stop every poll on the pipe returns at once.
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot open a pipe: ") + std::strerror(errno));
  }
  wake_read_ = fds[0];
  wake_write_ = fds[1];
}

SerialServer::~SerialServer() {
  ::close(wake_read_);
  ::close(wake_write_);
}

void SerialServer::Stop() {
  stopping_.store(true);
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(wake_write_, &byte, 1);
}

bool SerialServer::Pause(Clock::time_point until) {
  for (;;) {
    if (stopping_.load()) return false;
    const int timeout = Milliseconds(until - clock_.Now());
    if (timeout == 0) return true;
    pollfd wake{wake_read_, POLLIN, 0};
    clock_.Wait(&wake, 1, timeout);
  }
}

void SerialServer::Reply(const std::vector<std::uint8_t>& bytes, Clock::time_point request_end) {
  if (!options_.line_timing) {
    port_.Send(bytes);
    return;
  }
  // The first byte leaves after the turnaround, then one every character time, 9166 µs by integer
  // division. With a 20 ms turnaround the third byte goes at 38.332 ms. A Stop partway through
  // drops the rest of the reply.
  Clock::time_point next = request_end + options_.turnaround;
  for (std::uint8_t byte : bytes) {
    if (!Pause(next)) return;
    port_.Send(std::span<const std::uint8_t>(&byte, 1));
    next += CharacterTimes(1);
  }
}

void SerialServer::Run() {
  Clock::time_point last_byte = clock_.Now();
  while (!stopping_.load()) {
    pollfd fds[2] = {{port_.fd(), POLLIN, 0}, {wake_read_, POLLIN, 0}};
    // With no frame open the wait has no limit (-1); only bytes or Stop end it.
    const int timeout =
        line_.InFrame() ? Milliseconds(last_byte + options_.gap - clock_.Now()) : -1;
    const int ready = clock_.Wait(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) {
      throw wire::LinkError("cannot wait for " + port_.Where() + ": " + std::strerror(errno));
    }
    if (stopping_.load()) break;
    if (ready == 0 && line_.InFrame() && clock_.Now() >= last_byte + options_.gap) {
      line_.LineQuiet();
      continue;
    }
    // POLLHUP and POLLERR lead to a read as well, so that ReadAvailable reports a hung-up line by
    // throwing instead of the loop waking again and again.
    if (ready <= 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const std::vector<std::uint8_t> bytes = port_.ReadAvailable();
    if (bytes.empty()) continue;
    // This time is also the end of the request for the turnaround. Replies are sent before the
    // port is read again, so bytes arriving meanwhile wait in the port.
    last_byte = clock_.Now();
    for (const std::vector<std::uint8_t>& reply : line_.Take(bytes)) Reply(reply, last_byte);
  }
}

}  // namespace serial
