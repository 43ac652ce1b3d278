#include "tools/ddhost/files/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/ddhost/base/errors.h"

namespace ddhost {
namespace {

std::uint32_t Checksum(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Reason() {
  return std::strerror(errno);
}

// Writes all of `bytes`; false when the disk refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

StoreContents ParseStore(std::string_view bytes, std::string_view source) {
  StoreContents contents;
  const std::string where(source);
  if (bytes.size() < kStoreMagic.size() || bytes.substr(0, kStoreMagic.size()) != kStoreMagic) {
    // A store cut short while it was first written holds nothing acknowledged.
    if (kStoreMagic.substr(0, bytes.size()) == bytes) {
      contents.cut_short = !bytes.empty();
      return contents;
    }
    throw UsageError(where + ": not a ddhost store (it does not begin with \"ddhost-store 1\")");
  }
  std::size_t at = kStoreMagic.size();
  contents.whole_bytes = at;
  for (std::size_t number = 1; at < bytes.size(); ++number) {
    const std::string position =
        where + ": record " + std::to_string(number) + " at byte " + std::to_string(at);
    const std::size_t end_of_header = bytes.find('\n', at);
    if (end_of_header == std::string_view::npos) {
      contents.cut_short = true;
      break;
    }
    const std::string header(bytes.substr(at, end_of_header - at));
    char kind = 0;
    unsigned long long device = 0, sequence = 0, length = 0;
    unsigned crc = 0;
    int used = 0;
    if (std::sscanf(header.c_str(), "%c %llu %llu %llu %8x%n", &kind, &device, &sequence, &length,
                    &crc, &used) != 5 ||
        static_cast<std::size_t>(used) != header.size() || (kind != 'S' && kind != 'W')) {
      throw UsageError(position + ": damaged (its header is not KIND DEVICE SEQUENCE LENGTH CRC)");
    }
    const std::size_t values_at = end_of_header + 1;
    if (bytes.size() - values_at < length + 1) {
      contents.cut_short = true;
      break;
    }
    const std::string_view values = bytes.substr(values_at, length);
    if (bytes[values_at + length] != '\n' || Checksum(values) != crc) {
      throw UsageError(position + ": damaged (its checksum does not match)");
    }
    StoreRecord record;
    record.kind = kind;
    record.device = static_cast<std::size_t>(device);
    record.sequence = sequence;
    try {
      record.values = ParseState(values, position);
    } catch (const UsageError& error) {
      throw UsageError(std::string(error.what()) + " (the store is damaged)");
    }
    if (kind == 'S') contents.state_bytes += values_at + length + 1 - at;
    contents.records.push_back(std::move(record));
    at = values_at + length + 1;
    contents.whole_bytes = at;
  }
  return contents;
}

std::string FormatStoreRecord(const StoreRecord& record,
                              const std::vector<std::pair<std::string, host::Variant>>& values) {
  const std::string text = FormatState(values);
  char header[96];
  std::snprintf(header, sizeof header, "%c %zu %llu %zu %08x\n", record.kind, record.device,
                static_cast<unsigned long long>(record.sequence), text.size(), Checksum(text));
  return header + text + "\n";
}

StoreFile::StoreFile(std::string path) : path_(std::move(path)) {
  const std::string lock = path_ + ".lock";
  lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0)
    throw UsageError("--store " + path_ + ": cannot open " + lock + ": " + Reason());
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    throw UsageError("--store " + path_ + ": another process holds it (" + lock + ")");
  }
  // The store holds the device's configuration, its access codes among them: its owner's alone.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    ::close(lock_fd_);
    throw UsageError("--store " + path_ + ": cannot open it: " + Reason());
  }
  std::string bytes;
  char chunk[65536];
  for (ssize_t got; (got = ::read(fd_, chunk, sizeof chunk)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      throw UsageError("--store " + path_ + ": cannot read it: " + Reason());
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  contents_ = ParseStore(bytes, path_);
  fresh_ = contents_.records.empty();
  if (!contents_.records.empty()) sequence_ = contents_.records.back().sequence;
  // What a crash cut short was never acknowledged: the log goes on after the last whole record.
  std::size_t keep = contents_.whole_bytes;
  if (keep == 0) {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0 || !WriteAll(fd_, kStoreMagic) ||
        ::fdatasync(fd_) != 0) {
      throw UsageError("--store " + path_ + ": cannot write it: " + Reason());
    }
    SyncFolder(path_);
    keep = kStoreMagic.size();
  } else if (keep != bytes.size() && ::ftruncate(fd_, static_cast<off_t>(keep)) != 0) {
    throw UsageError("--store " + path_ + ": cannot write it: " + Reason());
  }
  ::lseek(fd_, static_cast<off_t>(keep), SEEK_SET);
  log_bytes_ = keep;
  state_bytes_ = contents_.state_bytes;
}

StoreFile::~StoreFile() {
  if (fd_ >= 0) ::close(fd_);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void StoreFile::Append(char kind, std::size_t device,
                       const std::vector<std::pair<std::string, host::Variant>>& values) {
  const std::string record = FormatStoreRecord({kind, device, ++sequence_, {}}, values);
  if (!WriteAll(fd_, record) || ::fdatasync(fd_) != 0) {
    throw DeviceError("--store " + path_ +
                      ": cannot write the device's configuration: " + Reason());
  }
  log_bytes_ += record.size();
}

void StoreFile::Compact(
    const std::vector<std::vector<std::pair<std::string, host::Variant>>>& states) {
  const std::string fresh = path_ + ".new";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw DeviceError("--store " + path_ + ": cannot write " + fresh + ": " + Reason());
  std::string bytes(kStoreMagic);
  for (std::size_t device = 0; device < states.size(); ++device) {
    bytes += FormatStoreRecord({'S', device, ++sequence_, {}}, states[device]);
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(fresh.c_str(), path_.c_str()) != 0) {
    ::unlink(fresh.c_str());
    throw DeviceError("--store " + path_ + ": cannot write it anew: " + Reason());
  }
  SyncFolder(path_);
  const int reopened = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (reopened < 0) throw DeviceError("--store " + path_ + ": cannot open it: " + Reason());
  ::close(fd_);
  fd_ = reopened;
  log_bytes_ = bytes.size();
  state_bytes_ = bytes.size() - kStoreMagic.size();
}

}  // namespace ddhost
