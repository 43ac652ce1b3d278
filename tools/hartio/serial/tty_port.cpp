#include "tools/hartio/serial/tty_port.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/hartio/serial/line_timing.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/shown_text/shown_text.h"

namespace serial {
namespace {

using wire::LinkError;

constexpr speed_t kSpeed = B1200;
// How long a write may wait for room in the port's buffer: the longest frame with its preambles
// takes under 3 s at 1200 baud.
constexpr int kWriteWaitMs = 5000;

std::string Shown(const std::string& path) {
  return "serial:" + ddhost::Printable(path, ddhost::kShownPathBytes);
}

std::string SystemText(int error) {
  return std::strerror(error);
}

std::string Settings(const termios& settings) {
  std::string text = cfgetospeed(&settings) == kSpeed ? "1200 baud" : "another speed";
  text += (settings.c_cflag & CSIZE) == CS8 ? ", 8 data bits" : ", other data bits";
  if ((settings.c_cflag & PARENB) == 0) {
    text += ", no parity";
  } else {
    text += (settings.c_cflag & PARODD) != 0 ? ", odd parity" : ", even parity";
  }
  text += (settings.c_cflag & CSTOPB) != 0 ? ", 2 stop bits" : ", 1 stop bit";
  return text;
}

bool ModemLines(int fd) {
  int lines = 0;
  return ::ioctl(fd, TIOCMGET, &lines) == 0;
}

}  // namespace

std::string OpenFailure(const std::string& path, int error) {
  const std::string where = Shown(path);
  switch (error) {
    case ENOENT:
      return where + ": no such port";
    case ENXIO:
    case ENODEV:
      return where + ": no device behind the port (unplugged?)";
    case EACCES:
    case EPERM: {
      std::string text = where + ": no permission to open it";
      struct stat status {};
      if (::stat(path.c_str(), &status) == 0) {
        if (const group* owner = ::getgrgid(status.st_gid)) {
          text += std::string(" (it belongs to the group ") + owner->gr_name +
                  "; add your user to that group)";
        }
      }
      return text;
    }
    case EBUSY:
    case EWOULDBLOCK:
      return where + ": busy: another program is using the port";
    case EISDIR:
    case ENOTTY:
      return where + ": not a serial port";
    default:
      return where + ": cannot open it: " + SystemText(error);
  }
}

TtyPort::TtyPort(const std::string& path, Rts rts) : path_(path), rts_(rts) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw wire::LinkError(OpenFailure(path, errno));
  // Two programs on one modem garble each other's frames: the port is this program's alone.
  // The lock holds against every program that locks; TIOCEXCL also against those that do not
  // (except the superuser's).
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw wire::LinkError(OpenFailure(path, error == EWOULDBLOCK ? EBUSY : error));
  }
  try {
    Configure(fd_, true);
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
  ::ioctl(fd_, TIOCEXCL);
  if (modem_lines_) {
    SetRts(rts_ == Rts::On);
  } else if (rts_ != Rts::Off) {
    notes_.push_back(Where() + " has no modem lines (a pseudo-terminal?): RTS is not switched");
  }
  ::tcflush(fd_, TCIOFLUSH);
}

std::unique_ptr<TtyPort> TtyPort::PseudoTerminal() {
  std::unique_ptr<TtyPort> port(new TtyPort());
  char name[128] = {};
  if (::openpty(&port->fd_, &port->other_end_, name, nullptr, nullptr) != 0) {
    throw wire::LinkError("cannot make a pseudo-terminal: " + SystemText(errno));
  }
  port->path_ = name;
  ::fcntl(port->fd_, F_SETFD, FD_CLOEXEC);
  ::fcntl(port->other_end_, F_SETFD, FD_CLOEXEC);
  ::fcntl(port->fd_, F_SETFL, ::fcntl(port->fd_, F_GETFL) | O_NONBLOCK);
  // The host's end starts raw at the line's settings, so that nothing it is sent before it sets
  // the port up itself is echoed or changed; the device's end passes bytes as they are.
  port->Configure(port->other_end_, false);
  termios raw{};
  ::tcgetattr(port->fd_, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(port->fd_, TCSANOW, &raw);
  port->modem_lines_ = false;
  port->rts_ = Rts::Off;
  return port;
}

TtyPort::~TtyPort() {
  if (fd_ >= 0) {
    if (modem_lines_) SetRts(false);
    ::close(fd_);
  }
  if (other_end_ >= 0) ::close(other_end_);
}

void TtyPort::Configure(int fd, bool note_limits) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    throw wire::LinkError(errno == ENOTTY
                              ? OpenFailure(path_, ENOTTY)
                              : Where() + ": cannot read its settings: " + SystemText(errno));
  }
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | CRTSCTS | HUPCL);
  settings.c_cflag |= CS8 | PARENB | PARODD | CREAD | CLOCAL;
  // A byte that arrives with a parity error reads as 0, which the frame's check byte then
  // catches.
  settings.c_iflag |= INPCK;
  settings.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | PARMRK);
  // With no byte waiting, a read without blocking then fails with EAGAIN; a read of 0 bytes is
  // left to mean what it means on a terminal: the line hung up.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, kSpeed);
  ::cfsetospeed(&settings, kSpeed);
  // A pseudo-terminal can answer EINVAL to settings it has taken as far as it can; what counts
  // is what reads back.
  if (::tcsetattr(fd, TCSANOW, &settings) != 0 && errno != EINVAL) {
    throw wire::LinkError(Where() + ": cannot set it up: " + SystemText(errno));
  }
  termios taken{};
  ::tcgetattr(fd, &taken);
  modem_lines_ = ModemLines(fd);
  const bool speed = cfgetospeed(&taken) == kSpeed;
  const bool size = (taken.c_cflag & CSIZE) == CS8 && (taken.c_cflag & CSTOPB) == 0;
  const bool parity = (taken.c_cflag & (PARENB | PARODD)) == (PARENB | PARODD);
  if (speed && size && parity) return;
  // A pseudo-terminal has no line to keep a parity for; a port with modem lines is a real one.
  if (speed && size && !modem_lines_) {
    if (note_limits) notes_.push_back(Where() + " keeps no parity setting (a pseudo-terminal?)");
    return;
  }
  throw wire::LinkError(Where() +
                        ": the port does not take 1200 baud, 8 data bits, odd parity, 1 stop " +
                        "bit; it reads back " + Settings(taken));
}

void TtyPort::SetRts(bool on) {
  if (!modem_lines_) return;
  const int line = TIOCM_RTS;
  ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
}

void TtyPort::Send(std::span<const std::uint8_t> bytes) {
  if (rts_ == Rts::Auto) SetRts(true);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      const int error = errno;
      if (rts_ == Rts::Auto) SetRts(false);
      throw wire::LinkError("cannot send on " + Where() + ": " + SystemText(error));
    }
    pollfd ready{fd_, POLLOUT, 0};
    if (::poll(&ready, 1, kWriteWaitMs) <= 0) {
      if (rts_ == Rts::Auto) SetRts(false);
      throw wire::LinkError("cannot send on " + Where() + ": it takes no more bytes");
    }
  }
  bytes_sent_ += bytes.size();
  // The transmitter stays on until the last byte has left the port, not just the program.
  if (rts_ == Rts::Auto) {
    ::tcdrain(fd_);
    SetRts(false);
  }
}

std::vector<std::uint8_t> TtyPort::ReadAvailable() {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.insert(bytes.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // The end of the file, or EIO: the other end of a pseudo-terminal was closed, or the
    // adapter is gone.
    if (n == 0 || errno == EIO) throw wire::LinkError(Where() + ": the line hung up");
    throw wire::LinkError("cannot read from " + Where() + ": " + SystemText(errno));
  }
  bytes_received_ += bytes.size();
  return bytes;
}

}  // namespace serial
