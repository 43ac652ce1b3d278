#pragma once

// The audit log's file: one line a session, appended as each session ends and read back at the
// server's start, so that the record of sessions survives restarts. A line holds, separated by
// tabs: start and end (ISO 8601, UTC), transport, client address and port, server port, session
// status (hexadecimal), requests, responses, publishes, configuration changes at start and end,
// and how the session ended (docs/hart-ip.md).

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/hartio/hartip/audit_log.h"

namespace hartip {

std::string FormatRecord(const SessionRecord& record);
// Nothing when the line is not one FormatRecord wrote.
std::optional<SessionRecord> ParseRecord(std::string_view line);

class AuditFile {
 public:
  // Opens `path` for appending, creating it when it is not there. Throws std::runtime_error
  // naming it when it cannot be opened.
  explicit AuditFile(std::string path);

  // The records the file holds, oldest first. A line that cannot be read (one cut short by a
  // crash) is passed over and counted.
  std::vector<SessionRecord> Load();
  std::size_t damaged_lines() const { return damaged_lines_; }
  // Appends one record and flushes it; false when the file cannot be written.
  bool Append(const SessionRecord& record);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;
  std::size_t damaged_lines_ = 0;
};

}  // namespace hartip
