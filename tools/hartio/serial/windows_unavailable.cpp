// The serial line in the Windows build: its port and its waits are POSIX's terminal interface, so
// that build has no serial link; this stands in for it and fails with a clear reason. A device
// URL is still read as on every platform (serial_options.cpp).

#include <memory>
#include <string>
#include <vector>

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
