#pragma once

// A serial port set up for a HART modem: 1200 baud, 8 data bits, odd parity, 1 stop bit, raw
// bytes, no flow control, opened for this program alone. RTS keys the modem's transmitter.
//
// A pseudo-terminal (the tests' lines, `ddhost serve --serial pty`) keeps the speed but drops the
// parity setting and has no modem lines; such a port is accepted with a note, while a real port
// that does not take a setting is refused.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/serial/serial_options.h"

namespace serial {

class TtyPort {
 public:
  // Opens, locks and sets up the port. Throws wire::LinkError with one line: no such port,
  // busy, no permission, not a serial port, settings not taken.
  TtyPort(const std::string& path, Rts rts);
  // Makes a pseudo-terminal pair: this port is the device's end (the master); `path()` names the
  // end a host opens, which stays open here so that a host may come and go.
  static std::unique_ptr<TtyPort> PseudoTerminal();
  ~TtyPort();
  TtyPort(const TtyPort&) = delete;
  TtyPort& operator=(const TtyPort&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // "serial:/dev/ttyUSB0", for messages.
  std::string Where() const { return "serial:" + path_; }

  // Sends the bytes and returns once they have left; with RTS auto the transmitter is on for
  // just that long. Throws wire::LinkError when the port fails.
  void Send(std::span<const std::uint8_t> bytes);
  // What has arrived so far, without waiting; empty when nothing has. Throws wire::LinkError
  // when the port fails (a USB adapter pulled out).
  std::vector<std::uint8_t> ReadAvailable();

  bool has_modem_lines() const { return modem_lines_; }
  // What the port could not do and was accepted anyway, one line each.
  const std::vector<std::string>& notes() const { return notes_; }
  std::uint64_t bytes_sent() const { return bytes_sent_; }
  std::uint64_t bytes_received() const { return bytes_received_; }

 private:
  TtyPort() = default;
  void Configure(int fd, bool note_limits);
  void SetRts(bool on);

  int fd_ = -1;
  int other_end_ = -1;  // a pseudo-terminal's host end, held open
  std::string path_;
  Rts rts_ = Rts::Auto;
  bool modem_lines_ = false;
  std::vector<std::string> notes_;
  std::uint64_t bytes_sent_ = 0;
  std::uint64_t bytes_received_ = 0;
};

// The one-line reason why opening `path` failed with `error` (an errno value).
std::string OpenFailure(const std::string& path, int error);

}  // namespace serial
