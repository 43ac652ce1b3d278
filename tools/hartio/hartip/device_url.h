#pragma once

// Where a HART-IP device is, as a host names it on its command line.

#include <string>

#include "tools/hartio/hartip/client.h"

namespace hartip {

// Reads `hartip://HOST[:PORT][?KEY=VALUE&...]` (keys: transport=udp|tcp, timeout=MS, retries=N,
// poll=N, id=N, tag=TAG). Throws std::invalid_argument saying what is wrong.
ClientOptions ParseDeviceUrl(const std::string& url);

}  // namespace hartip
