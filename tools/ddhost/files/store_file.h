#pragma once

// The device's non-volatile memory as a file: a write-ahead log of checksummed records. A store
// begins with a line that names its format; then each record is a header line
//
//   KIND DEVICE SEQUENCE LENGTH CRC32
//
// and LENGTH bytes of values in the state file's form, and a newline. KIND is S for a device's
// whole state, W for the values one write changed; DEVICE is the device's place in a plant (0
// for a single device); CRC32 (hexadecimal) is over the values. A record is acknowledged once it
// is on the disk (fdatasync): a crash can only cut the last record short, and a record cut short
// was never acknowledged, so it is passed over. A whole record that does not check is damage,
// and the store is refused, never half applied.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ddhost/files/state_file.h"

namespace ddhost {

inline constexpr std::string_view kStoreMagic = "ddhost-store 1\n";

struct StoreRecord {
  char kind = 'W';  // 'S' a whole state, 'W' a write
  std::size_t device = 0;
  std::uint64_t sequence = 0;
  std::vector<StateEntry> values;
};

struct StoreContents {
  std::vector<StoreRecord> records;
  std::size_t whole_bytes = 0;  // where the last whole record ends
  std::size_t state_bytes = 0;  // the bytes of its whole states (S records)
  bool cut_short = false;       // a last record the crash cut short follows
};

// Reads a store's bytes. Throws UsageError naming `source`, the record and its byte offset when
// the store is damaged.
StoreContents ParseStore(std::string_view bytes, std::string_view source);

// One record as the store holds it.
std::string FormatStoreRecord(const StoreRecord& record,
                              const std::vector<std::pair<std::string, host::Variant>>& values);

// A store on the disk, held by this process alone (a lock beside it, FILE.lock).
class StoreFile {
 public:
  // Opens the store, creating it when it is not there. Throws UsageError when another process
  // holds it, when it cannot be read or written, and when it is damaged.
  explicit StoreFile(std::string path);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Whether the store had no record when it was opened (it was just made).
  bool fresh() const { return fresh_; }
  const StoreContents& contents() const { return contents_; }
  const std::string& path() const { return path_; }

  // Appends a record and waits until it is on the disk. Throws DeviceError when it cannot.
  void Append(char kind, std::size_t device,
              const std::vector<std::pair<std::string, host::Variant>>& values);
  // Writes the store anew with one whole state a device, through a new file that replaces the
  // old one once it is on the disk: the log starts again.
  void Compact(const std::vector<std::vector<std::pair<std::string, host::Variant>>>& states);
  // The store's bytes, and those of its whole states.
  std::size_t log_bytes() const { return log_bytes_; }
  std::size_t state_bytes() const { return state_bytes_; }

 private:
  std::string path_;
  int fd_ = -1;
  int lock_fd_ = -1;
  bool fresh_ = false;
  std::uint64_t sequence_ = 0;
  std::size_t log_bytes_ = 0;
  std::size_t state_bytes_ = 0;
  StoreContents contents_;
};

}  // namespace ddhost
