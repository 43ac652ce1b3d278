// The serial line in the Windows ddhost: its port and its waits are POSIX's terminal interface,
// so the Windows build has neither the link nor `serve --serial`. Both stay on the command line
// and fail with a clear reason; a device URL is still read as on every platform.

#include <string>
#include <vector>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/serve/serve.h"
#include "tools/hartio/serial/serial_link.h"
#include "tools/hartio/wire/hart_link.h"

namespace {
constexpr const char* kUnavailable = "serial ports are not available in the Windows build";
}  // namespace

namespace serial {

std::unique_ptr<links::FrameLink> OpenSerialLink(const SerialOptions&, std::vector<std::string>&) {
  throw wire::LinkError(kUnavailable);
}

}  // namespace serial

namespace ddhost {

void ServeSerial(Session&, const SerialServeChoice&, std::ostream&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kUnavailable);
}

}  // namespace ddhost
