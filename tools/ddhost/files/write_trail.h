#pragma once

// The trail of writes beside a store (`STORE.trail`): one JSON object a line for every write that
// reached the device, accepted or refused: when, who (the carrier and its peer), the command, its
// response code and text, and each item it changed with its old and new value as the display
// shows them. Its size stays bounded: past kRotateBytes the file moves to `STORE.trail.1` (the
// one there before is dropped) and a new one begins.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ddhost {

struct TrailChange {
  std::string item;
  std::string old_value;
  std::string new_value;
};

struct TrailEntry {
  std::int64_t time = 0;  // seconds since 1970, UTC
  std::string who;
  std::int32_t command = 0;
  std::string command_name;
  int response_code = 0;
  std::string response_text;
  bool accepted = false;
  std::vector<TrailChange> changes;
};

inline constexpr std::size_t kRotateBytes = 4 << 20;

// The trail's file for a store's path.
std::string TrailPathOf(const std::string& store_path);

class WriteTrail {
 public:
  explicit WriteTrail(std::string path) : path_(std::move(path)) {}
  // Appends one entry; false when the file cannot be written (the write goes on regardless).
  bool Add(const TrailEntry& entry);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;  // open from the first entry on
  std::size_t bytes_ = 0;
};

std::string FormatTrailEntry(const TrailEntry& entry);
// Nothing for a line that is not one (a line cut short by a crash).
std::optional<TrailEntry> ParseTrailEntry(const std::string& line);

struct TrailFilter {
  std::optional<std::int64_t> since;
  std::optional<std::int64_t> until;
  std::string item;  // entries that changed this item
  std::string who;   // entries whose sender's name holds this text
};

struct TrailListing {
  std::vector<TrailEntry> entries;
  std::size_t damaged_lines = 0;
};

// The entries of the trail at `path` (and of its older file), oldest first, that pass `filter`.
// Throws UsageError when neither file can be read.
TrailListing ReadTrail(const std::string& path, const TrailFilter& filter);

}  // namespace ddhost
