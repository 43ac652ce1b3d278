#pragma once

// What `--device serial:PATH[?KEY=VALUE&...]` chooses: the port, and the settings of the
// link's data-link layer (docs/serial.md).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace serial {

// How the link switches the modem's transmitter through RTS.
enum class Rts : std::uint8_t {
  Auto,  // on while a frame is sent, off while the link listens
  On,    // held on: a modem that switches itself
  Off,   // held off
};

struct SerialOptions {
  std::string path;
  // The wait for the start of a reply once the request has left the line: the primary master's
  // RT1, 33 character times, rounded up to a whole millisecond.
  std::chrono::milliseconds timeout{303};
  // Tries after the first, when no reply comes or it comes damaged.
  int retries = 3;
  // The longest pause between two bytes of one frame; a longer one cuts the frame. The line
  // allows one character time (9.2 ms); USB adapters hand bytes over in bursts with latencies
  // well above it.
  std::chrono::milliseconds gap{50};
  Rts rts = Rts::Auto;
  std::uint8_t polling_address = 0;
  // Preambles before each request; nothing: 5 until the device's command 0 (or 11) reply tells
  // how many it needs.
  std::optional<std::uint8_t> preambles;
};

// Reads `serial:PATH[?timeout=MS&retries=N&gap=MS&rts=auto|on|off&poll=N&preambles=N]`. Throws
// std::invalid_argument saying what is wrong.
SerialOptions ParseSerialUrl(const std::string& url);

// Whether `url` names a serial port (begins with "serial:").
bool IsSerialUrl(const std::string& url);

}  // namespace serial
