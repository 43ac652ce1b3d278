#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "support/serial_line.h"
#include "support/serial_server.h"

namespace testing_support {

struct PtyCable::Ends {
  PtyPair first;
  PtyPair second;
  int stop[2] = {-1, -1};
};

PtyCable::PtyCable() : ends_(std::make_unique<Ends>()) {
  if (::pipe2(ends_->stop, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  thread_ = std::thread([ends = ends_.get()] {
    pollfd fds[3] = {{ends->first.line(), POLLIN, 0},
                     {ends->second.line(), POLLIN, 0},
                     {ends->stop[0], POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 3, -1) < 0) return;
      if (fds[2].revents != 0) return;
      for (int side = 0; side < 2; ++side) {
        if ((fds[side].revents & POLLIN) == 0) continue;
        std::uint8_t buffer[512];
        const ssize_t n = ::read(fds[side].fd, buffer, sizeof buffer);
        if (n <= 0) continue;
        const int to = fds[1 - side].fd;
        for (ssize_t sent = 0; sent < n;) {
          const ssize_t w = ::write(to, buffer + sent, static_cast<std::size_t>(n - sent));
          if (w > 0) {
            sent += w;
          } else {
            pollfd out{to, POLLOUT, 0};
            ::poll(&out, 1, 1000);
          }
        }
      }
    }
  });
}

PtyCable::~PtyCable() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(ends_->stop[1], &byte, 1);
  thread_.join();
  ::close(ends_->stop[0]);
  ::close(ends_->stop[1]);
}

const std::string& PtyCable::first() const {
  return ends_->first.path();
}
const std::string& PtyCable::second() const {
  return ends_->second.path();
}

}  // namespace testing_support
