// The serial port as the link and `serve --serial` open it: the settings a HART modem needs, read
// back and accepted within a pseudo-terminal's limits; the lock that keeps a second program off
// the port; one clear line for each reason a port cannot be opened.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>

#include "support/serial_line.h"
#include "support/temp_path.h"
#include "tools/hartio/serial/serial_options.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/hartio/wire/hart_link.h"

namespace {

using testing_support::PtyPair;

// Returns the error text of a failed open, or "(opened)". A port that opens is closed again when
// the try block ends, so it does not hold the lock.
std::string Failure(const std::string& path) {
  try {
    serial::TtyPort port(path, serial::Rts::Auto);
  } catch (const wire::LinkError& error) {
    return error.what();
  }
  return "(opened)";
}

// The settings read back through tcgetattr are 1200 baud, 8 data bits, one stop bit, and raw input
// with no canonical mode and no echo.
TEST(SerialPort, TakesAPseudoTerminalWithinItsLimitsAndSaysSo) {
  PtyPair pty;
  serial::TtyPort port(pty.path(), serial::Rts::Auto);
  termios settings{};
  ASSERT_EQ(::tcgetattr(port.fd(), &settings), 0);
  EXPECT_EQ(cfgetospeed(&settings), B1200);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_FALSE(port.has_modem_lines());
  // The parity setting a pseudo-terminal drops and the RTS it cannot switch are told, once each.
  ASSERT_EQ(port.notes().size(), 2u);
  EXPECT_NE(port.notes()[0].find("keeps no parity setting"), std::string::npos);
  EXPECT_NE(port.notes()[1].find("has no modem lines"), std::string::npos);
  // With RTS held off there is nothing to switch, so nothing to tell about it.
  PtyPair other;
  serial::TtyPort quiet(other.path(), serial::Rts::Off);
  // With RTS off, only the parity note remains.
  EXPECT_EQ(quiet.notes().size(), 1u);
}

TEST(SerialPort, BytesPassBothWays) {
  PtyPair pty;
  serial::TtyPort port(pty.path(), serial::Rts::Auto);
  const std::vector<std::uint8_t> out = {0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
  port.Send(out);
  EXPECT_EQ(port.bytes_sent(), out.size());
  std::vector<std::uint8_t> heard(out.size());
  std::size_t got = 0;
  // read may return fewer bytes than asked, so the loop keeps going until all have come. The
  // 5-second poll makes a missing byte fail the test rather than hang it.
  while (got < out.size()) {
    pollfd fd{pty.line(), POLLIN, 0};
    ASSERT_GT(::poll(&fd, 1, 5000), 0);
    const ssize_t n = ::read(pty.line(), heard.data() + got, heard.size() - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(heard, out);
  // In the other direction, 3 bytes are written at the line's end, and the port must read back
  // exactly those.
  ASSERT_EQ(::write(pty.line(), out.data(), 3), 3);
  std::vector<std::uint8_t> back;
  while (back.size() < 3) {
    pollfd fd{port.fd(), POLLIN, 0};
    ASSERT_GT(::poll(&fd, 1, 5000), 0);
    const std::vector<std::uint8_t> some = port.ReadAvailable();
    back.insert(back.end(), some.begin(), some.end());
  }
  EXPECT_EQ(back, std::vector<std::uint8_t>(out.begin(), out.begin() + 3));
  // bytes_received counts only what ReadAvailable returned: the 3 bytes written back.
  EXPECT_EQ(port.bytes_received(), 3u);
}

// While first is open, a second open of the same path fails as busy. Once first leaves its scope,
// the port opens again.
TEST(SerialPort, IsThisProgramsAloneWhileOpen) {
  PtyPair pty;
  {
    serial::TtyPort first(pty.path(), serial::Rts::Auto);
    EXPECT_EQ(Failure(pty.path()),
              "serial:" + pty.path() + ": busy: another program is using the port");
  }
  EXPECT_EQ(Failure(pty.path()), "(opened)");
}

// A missing path reads as no such port. A regular file and a directory both read as not a serial
// port.
TEST(SerialPort, SaysInOneLineWhyItCannotOpenAPort) {
  const std::string file = testing_support::TestTempPath("not-a-port");
  std::ofstream(file) << "text";
  EXPECT_EQ(Failure("/dev/no-such-port"), "serial:/dev/no-such-port: no such port");
  EXPECT_EQ(Failure(file), "serial:" + file + ": not a serial port");
  EXPECT_EQ(Failure("/tmp"), "serial:/tmp: not a serial port");
  ::unlink(file.c_str());
  // What the system answers that this test cannot bring about as the superuser.
  struct Case {
    int error;
    const char* text;
  };
  // OpenFailure builds the text for an errno value without opening anything, so error codes the
  // test cannot cause still have their one-line texts checked.
  for (const Case& c : {Case{EACCES,
                             "serial:/dev/null: no permission to open it (it belongs to "
                             "the group root; add your user to that group)"},
                        Case{EBUSY, "serial:/dev/null: busy: another program is using the port"},
                        Case{ENXIO, "serial:/dev/null: no device behind the port (unplugged?)"}}) {
    EXPECT_EQ(serial::OpenFailure("/dev/null", c.error), c.text);
  }
}

// A bare URL gives the defaults: a 303 ms time-out, 3 retries, RTS auto and no fixed preamble
// count. Each query key sets one option.
TEST(SerialPort, ReadsDeviceUrls) {
  const serial::SerialOptions plain = serial::ParseSerialUrl("serial:/dev/ttyUSB0");
  EXPECT_EQ(plain.path, "/dev/ttyUSB0");
  EXPECT_EQ(plain.timeout, std::chrono::milliseconds(303));
  EXPECT_EQ(plain.retries, 3);
  EXPECT_EQ(plain.rts, serial::Rts::Auto);
  EXPECT_FALSE(plain.preambles);
  const serial::SerialOptions full = serial::ParseSerialUrl(
      "serial:/dev/ttyS1?timeout=500&retries=0&gap=20&rts=on&poll=15&preambles=10");
  EXPECT_EQ(full.path, "/dev/ttyS1");
  EXPECT_EQ(full.timeout, std::chrono::milliseconds(500));
  EXPECT_EQ(full.retries, 0);
  EXPECT_EQ(full.gap, std::chrono::milliseconds(20));
  EXPECT_EQ(full.rts, serial::Rts::On);
  EXPECT_EQ(full.polling_address, 15);
  EXPECT_EQ(full.preambles, 10);
  // Each bad URL is rejected: no path, a query with no path, no scheme, an unknown RTS word, too
  // many retries, too few preambles, polling address 64, and an unknown key.
  for (const char* bad : {"serial:", "serial:?timeout=5", "ttyS0", "serial:/dev/x?rts=maybe",
                          "serial:/dev/x?retries=11", "serial:/dev/x?preambles=1",
                          "serial:/dev/x?poll=64", "serial:/dev/x?baud=9600"}) {
    EXPECT_THROW(serial::ParseSerialUrl(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
