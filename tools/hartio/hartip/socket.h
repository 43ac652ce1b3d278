#pragma once

// A socket's file descriptor, closed when its owner goes.

#include <string>
#include <utility>

namespace hartip {

class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Close(); }

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Close();

 private:
  int fd_ = -1;
};

// Puts the descriptor in non-blocking mode; false when that fails.
bool MakeNonBlocking(int fd);

// The text of errno, for messages.
std::string LastError();

}  // namespace hartip
