#pragma once

// Where a HART-IP device is, as a host names it on its command line.

#include <string>

#include "tools/hartio/hartip/client.h"

namespace hartip {

inline constexpr const char* kPlainScheme = "hartip://";
inline constexpr const char* kSecureScheme = "hartips://";

// Reads `hartip://HOST[:PORT][?KEY=VALUE&...]` (keys: transport=udp|tcp, timeout=MS, retries=N,
// poll=N, id=N, tag=TAG), and `hartips://` the same with keys=FILE, identity=ID and allow-v1=0|1
// for a secured session (TCP unless transport=udp). Throws std::invalid_argument saying what is
// wrong.
ClientOptions ParseDeviceUrl(const std::string& url);

}  // namespace hartip
