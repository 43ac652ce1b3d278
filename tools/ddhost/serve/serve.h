#pragma once

// `ddhost serve`: the session's simulated device as a HART-IP server, or as a HART slave on a
// serial line, until SIGINT or SIGTERM.

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/ddhost/files/plant_file.h"
#include "tools/ddhost/host/session.h"
#include "tools/hartio/hartip/server.h"
#include "tools/hartio/serial/serial_options.h"
#include "tools/hartio/serial/serial_server.h"

namespace ddhost {

// Prints one line with the address served and the device's long address, serves, and on a stop
// prints what was served. Throws UsageError when the address cannot be bound or the capture file
// cannot be written.
void Serve(Session& session, const hartip::ServerOptions& options, std::ostream& out);

// `--serial pty`: a pseudo-terminal made for the purpose instead of a port.
inline constexpr const char* kPseudoTerminal = "pty";

struct SerialServeChoice {
  std::string path;  // a port, or kPseudoTerminal
  serial::Rts rts = serial::Rts::Auto;
  serial::SerialServeOptions options;
};

// Prints one line with the port (the path of a pseudo-terminal made for it) and the device's
// long address, serves until stopped and prints what was served. Throws DeviceError when the
// port cannot be opened or fails; notes on what the port could not do go to `err`.
void ServeSerial(Session& session, const SerialServeChoice& choice, std::ostream& out,
                 std::ostream& err);
// The same for a plant: every device set up by `state` first, then by its own entry; every
// process on one clock. A long address that two devices share is a UsageError.
void ServePlant(const ModuleChoice& module, const DeviceStateOptions& state,
                const std::vector<PlantDevice>& devices, const hartip::ServerOptions& options,
                std::ostream& out);

}  // namespace ddhost
