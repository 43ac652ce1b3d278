/*
 * Releases an owned socket descriptor, sets non-blocking mode and gives errno as text for
 * messages.
 */
#include "tools/hartio/hartip/socket.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hartip {

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    // Self-assignment is skipped: Close here would drop the very descriptor about to be taken.
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void Socket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool MakeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string LastError() {
  return std::strerror(errno);
}

}  // namespace hartip
