#pragma once

// Who makes a report, and the zone its moment is written in, as the system tells them.

#include <cstdint>
#include <string>

namespace ddhost {

// "user@host": the name the user logged in with and the host's name; either part the system
// does not tell is left out (empty when neither is known).
std::string UserAtHost();

// How far the local zone's clocks are ahead of UTC at `seconds` (since 1970-01-01 UTC), in
// seconds; summer time included.
std::int32_t LocalUtcOffset(std::int64_t seconds);

}  // namespace ddhost
