// `serve` in the Windows build: the servers need POSIX sockets, signals and terminals, so that
// build has none. `serve` stays on the command line and fails with a clear reason.

#include <ostream>
#include <string>
#include <vector>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/serve/serve.h"

namespace ddhost {
namespace {
constexpr const char* kUnavailable = "HART-IP is not available in the Windows build";
constexpr const char* kNoSerial = "serial ports are not available in the Windows build";
}  // namespace

void Serve(Session&, const hartip::ServerOptions&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kUnavailable);
}

void ServePlant(const ModuleChoice&, const DeviceStateOptions&, const std::vector<PlantDevice>&,
                const hartip::ServerOptions&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kUnavailable);
}

void ServeSerial(Session&, const SerialServeChoice&, std::ostream&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kNoSerial);
}

}  // namespace ddhost
