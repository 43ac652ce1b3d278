#pragma once

// A moment as the logs and trails write it for people and programs alike: ISO 8601 in UTC to the
// second, "2026-12-14T10:21:07Z"; or in a zone of its own, with the offset.

#include <cstdint>
#include <optional>
#include <string>

namespace ddhost {

// Seconds since 1970-01-01 UTC as "2026-12-14T10:21:07Z".
std::string IsoTime(std::int64_t seconds);
// The same moment as the clocks of a zone `offset_seconds` east of UTC show it, with the offset:
// "2026-12-14T11:21:07+01:00" (a document signed by people, who read their own clocks).
std::string IsoTimeInZone(std::int64_t seconds, std::int32_t offset_seconds);
// "2026-12-14T10:21:07Z", or a date alone ("2026-12-14", its midnight), back to seconds; nothing
// for any other text.
std::optional<std::int64_t> ReadIsoTime(const std::string& text);

}  // namespace ddhost
