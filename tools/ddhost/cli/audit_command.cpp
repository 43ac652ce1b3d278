/*
 * Turns the audit options into a TrailFilter, reads the write trail and prints whatever passes it.
 * Moment parses the --since and --until bounds, and ListAudit picks which file to read. Matching
 * entries are printed either as text lines through PrintText or as a JSON array built from
 * FormatTrailEntry. A count of unreadable lines then goes to err.
 */
#include "tools/ddhost/cli/audit_command.h"

#include <filesystem>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/write_trail.h"
#include "tools/shown_text/iso_time.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

// Empty text means no bound. Only --until passes end_of_day, so a date given there is widened by
// 86'399 seconds, one short of a full day's 86'400; a time containing a T is used exactly as read.
std::optional<std::int64_t> Moment(const std::string& text, const char* option, bool end_of_day) {
  if (text.empty()) return std::nullopt;
  const std::optional<std::int64_t> time = ReadIsoTime(text);
  if (!time) {
    throw UsageError(std::string(option) + " " + Printable(text) +
                     ": expected a time in UTC, 2026-12-14T10:21:07Z, or a date, 2026-12-14");
  }
  // A date alone ends at its last second.
  const bool date_alone = text.find('T') == std::string::npos;
  return end_of_day && date_alone ? *time + 86'399 : *time;
}

void PrintText(const TrailEntry& entry, std::ostream& out) {
  out << IsoTime(entry.time) << "  " << (entry.who.empty() ? "(unknown)" : entry.who)
      << "  command " << entry.command;
  if (!entry.command_name.empty()) out << " " << entry.command_name;
  out << ": " << entry.response_code;
  if (!entry.response_text.empty()) out << " " << entry.response_text;
  out << (entry.accepted ? "" : " (refused)") << "\n";
  for (const TrailChange& change : entry.changes) {
    out << "  " << change.item << ": " << change.old_value << " -> " << change.new_value << "\n";
  }
}

}  // namespace

void ListAudit(const AuditChoice& choice, std::ostream& out, std::ostream& err) {
  TrailFilter filter;
  filter.since = Moment(choice.since, "--since", false);
  filter.until = Moment(choice.until, "--until", true);
  filter.item = choice.item;
  filter.who = choice.who;
  // The store's path stands for the trail beside it.
  const bool trail =
      choice.path.ends_with(".trail") || !std::filesystem::exists(TrailPathOf(choice.path));
  const TrailListing listing = ReadTrail(trail ? choice.path : TrailPathOf(choice.path), filter);
  if (choice.json) {
    // One entry a line, as the trail holds them.
    out << "[";
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
      out << (i == 0 ? "\n  " : ",\n  ") << FormatTrailEntry(listing.entries[i]);
    }
    // An empty listing prints as [] on one line; otherwise the closing bracket gets its own line.
    out << (listing.entries.empty() ? "]\n" : "\n]\n");
  } else {
    for (const TrailEntry& entry : listing.entries) PrintText(entry, out);
  }
  if (listing.damaged_lines > 0) {
    err << "note: " << listing.damaged_lines << " lines of the trail could not be read\n";
  }
}

}  // namespace ddhost
