// The store and its trail in the Windows build: they stand on POSIX files (locks, fdatasync,
// rename), so that build has none; this stands in for them and fails with a clear reason.

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/store_file.h"
#include "tools/ddhost/files/write_trail.h"

namespace ddhost {

StoreFile::StoreFile(std::string path) : path_(std::move(path)) {
  throw UsageError("--store " + path_ + ": a store is not available in the Windows build");
}
StoreFile::~StoreFile() = default;
void StoreFile::Append(char, std::size_t,
                       const std::vector<std::pair<std::string, host::Variant>>&) {}
void StoreFile::Compact(const std::vector<std::vector<std::pair<std::string, host::Variant>>>&) {}

std::string TrailPathOf(const std::string& store_path) {
  return store_path + ".trail";
}
bool WriteTrail::Add(const TrailEntry&) {
  return false;
}
std::string FormatTrailEntry(const TrailEntry&) {
  return "{}";
}
TrailListing ReadTrail(const std::string& path, const TrailFilter&) {
  throw UsageError("audit: " + path + ": a trail is not available in the Windows build");
}

}  // namespace ddhost
