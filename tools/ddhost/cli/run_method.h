#pragma once

// `ddhost run METHOD`: runs one method against the device as a host starts it.

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/ddhost/host/method_runner.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

// Runs `method`. Without `options.trace` the dialogue goes to `out`, followed by one line per value
// that changed; with it, `out` gets the trace alone (one JSON object a line), and only a prompt
// that reads `in` is shown, on `err`. Throws UsageError for an unknown method. An aborted run is
// the outcome, not an exception, so that the caller can still save the device state.
MethodOutcome RunMethod(Session& session, const std::string& method,
                        const MethodRunOptions& options, std::ostream& out, std::ostream& err,
                        std::istream& in);

// Adds one `--status NAME=VALUE` to the options: NAME a registered variable, VALUE a whole
// number of 16 bits. Throws UsageError otherwise.
void AddStatusValue(Session& session, const std::string& text, MethodRunOptions& options);

}  // namespace ddhost
