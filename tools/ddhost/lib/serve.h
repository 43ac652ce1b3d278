#pragma once

// `ddhost serve`: the session's simulated device as a HART-IP server, until SIGINT or SIGTERM.

#include <iosfwd>

#include "tools/ddhost/hartip/server.h"
#include "tools/ddhost/lib/session.h"

namespace ddhost {

// Prints one line with the address served and the device's long address, serves, and on a stop
// prints what was served. Throws UsageError when the address cannot be bound or the capture file
// cannot be written.
void Serve(Session& session, const hartip::ServerOptions& options, std::ostream& out);

}  // namespace ddhost
