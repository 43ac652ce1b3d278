// The web configurator in the Windows build: its server is the POSIX build's (Boost's Asio and
// Beast from Debian, POSIX signals), so the Windows build has none. `ui` stays on the command line
// and fails with a clear reason, as `serve` does.

#include <ostream>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/web/ui_server.h"

namespace ddhost::web {

void ServeUi(Session&, const UiOptions&, std::ostream&) {
  throw UsageError("ui: the web configurator is not available in the Windows build");
}

void ServePlantUi(Session&, links::FrameLink&, DeviceOpener, const UiOptions&, std::ostream&) {
  throw UsageError("ui: the web configurator is not available in the Windows build");
}

}  // namespace ddhost::web
