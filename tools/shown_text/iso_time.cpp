/*
 * Formats seconds since the epoch as ISO 8601 text and reads such text back, with the chrono
 * calendar types doing the date arithmetic. IsoTimeInZone builds on IsoTime: it shifts the moment
 * by the offset, then swaps the trailing Z for that offset. ReadIsoTime accepts a date alone or a
 * date with a UTC time.
 */
#include "tools/shown_text/iso_time.h"

#include <chrono>
#include <cstdio>

namespace ddhost {

std::string IsoTime(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds(seconds)};
  // floor, not truncation, so a negative count lands on the day before: -1 gives 1969-12-31 with a
  // clock of 23:59:59.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  // Because of the floor above, the time since midnight lies in [0, 86400) seconds.
  const hh_mm_ss clock(time - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::string IsoTimeInZone(std::int64_t seconds, std::int32_t offset_seconds) {
  // Shifting first makes the fields show the zone's clock: an offset of 3600 turns 10:21:07Z into
  // 11:21:07.
  std::string text = IsoTime(seconds + offset_seconds);
  text.pop_back();  // the Z of UTC
  // Built from the absolute offset, so -5400 is written "-01:30"; seconds below a whole minute are
  // not shown.
  const std::int32_t minutes = (offset_seconds < 0 ? -offset_seconds : offset_seconds) / 60;
  char offset[24];
  std::snprintf(offset, sizeof offset, "%c%02d:%02d", offset_seconds < 0 ? '-' : '+',
                static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return text + offset;
}

std::optional<std::int64_t> ReadIsoTime(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  char zone = 0;
  int used = 0;
  // %n records how many characters the date took, so the rest can be checked; it does not count
  // toward the fields.
  const int fields = std::sscanf(text.c_str(), "%d-%u-%u%n", &year, &month, &day, &used);
  if (fields != 3) return std::nullopt;
  // Text that ends after the date means its midnight; anything more must read as a time followed
  // by Z.
  if (static_cast<std::size_t>(used) != text.size() &&
      (std::sscanf(text.c_str() + used, "T%d:%d:%d%c", &hour, &minute, &second, &zone) != 4 ||
       zone != 'Z')) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                            std::chrono::day(day)};
  // ok() rejects dates such as 2026-02-30; a second of 60 is accepted and sums into the next
  // minute.
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 60) {
    return std::nullopt;
  }
  // sys_days counts days since 1970-01-01, so the sum is seconds since the epoch.
  return (sys_days(date) + hours(hour) + minutes(minute) + seconds(second))
      .time_since_epoch()
      .count();
}

}  // namespace ddhost
