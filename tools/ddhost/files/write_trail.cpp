#include "tools/ddhost/files/write_trail.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/ddhost/base/errors.h"
#include "tools/shown_text/iso_time.h"

namespace ddhost {

std::string TrailPathOf(const std::string& store_path) {
  return store_path + ".trail";
}

std::string FormatTrailEntry(const TrailEntry& entry) {
  nlohmann::json changes = nlohmann::json::array();
  for (const TrailChange& change : entry.changes) {
    changes.push_back(
        {{"item", change.item}, {"old", change.old_value}, {"new", change.new_value}});
  }
  const nlohmann::json line = {{"time", IsoTime(entry.time)}, {"who", entry.who},
                               {"command", entry.command},    {"name", entry.command_name},
                               {"code", entry.response_code}, {"text", entry.response_text},
                               {"accepted", entry.accepted},  {"changes", changes}};
  // Bytes that are not UTF-8 (a device's text) are replaced rather than refused.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<TrailEntry> ParseTrailEntry(const std::string& line) {
  const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  try {
    TrailEntry entry;
    const std::optional<std::int64_t> time = ReadIsoTime(json.at("time").get<std::string>());
    if (!time) return std::nullopt;
    entry.time = *time;
    entry.who = json.at("who").get<std::string>();
    entry.command = json.at("command").get<std::int32_t>();
    entry.command_name = json.at("name").get<std::string>();
    entry.response_code = json.at("code").get<int>();
    entry.response_text = json.at("text").get<std::string>();
    entry.accepted = json.at("accepted").get<bool>();
    for (const nlohmann::json& change : json.at("changes")) {
      entry.changes.push_back({change.at("item").get<std::string>(),
                               change.at("old").get<std::string>(),
                               change.at("new").get<std::string>()});
    }
    return entry;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

bool WriteTrail::Add(const TrailEntry& entry) {
  if (!out_.is_open()) {
    std::error_code error;
    bytes_ = std::filesystem::file_size(path_, error);
    if (error) bytes_ = 0;
    out_.open(path_, std::ios::app);
  }
  if (bytes_ >= kRotateBytes) {
    out_.close();
    std::error_code error;
    std::filesystem::rename(path_, path_ + ".1", error);
    out_.open(path_, std::ios::app);
    bytes_ = 0;
  }
  const std::string line = FormatTrailEntry(entry) + '\n';
  out_ << line;
  out_.flush();
  bytes_ += line.size();
  return static_cast<bool>(out_);
}

namespace {

bool Passes(const TrailEntry& entry, const TrailFilter& filter) {
  if (filter.since && entry.time < *filter.since) return false;
  if (filter.until && entry.time > *filter.until) return false;
  if (!filter.who.empty() && entry.who.find(filter.who) == std::string::npos) return false;
  if (!filter.item.empty()) {
    bool changed = false;
    for (const TrailChange& change : entry.changes) changed = changed || change.item == filter.item;
    if (!changed) return false;
  }
  return true;
}

}  // namespace

TrailListing ReadTrail(const std::string& path, const TrailFilter& filter) {
  TrailListing listing;
  bool read_any = false;
  for (const std::string& file : {path + ".1", path}) {
    std::ifstream in(file);
    if (!in) continue;
    read_any = true;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      std::optional<TrailEntry> entry = ParseTrailEntry(line);
      if (!entry) {
        ++listing.damaged_lines;
        continue;
      }
      if (Passes(*entry, filter)) listing.entries.push_back(std::move(*entry));
    }
  }
  if (!read_any) throw UsageError("audit: cannot read the trail " + path);
  return listing;
}

}  // namespace ddhost
