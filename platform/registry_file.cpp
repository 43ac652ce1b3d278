/*
 * Stores the registry as text: a header line, then each key as a bracketed path followed by
 * name=data lines with escaped quoted texts. ParseRegistry reads the form FormatRegistry writes
 * and refuses anything else with the line's number. Loading treats a missing file as empty and
 * refuses non-regular or oversized files. Saving writes a per-process temporary file and renames
 * it over the target.
 */
#include "platform/registry_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/platform_error.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "DDC-REGISTRY 1";

void AppendQuoted(std::string& out, std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

[[noreturn]] void Malformed(std::size_t line, const std::string& fault) {
  throw PlatformError("registry line " + std::to_string(line) + ": " + fault, kInvalidArgument);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text starting at `at` (the opening quote) and leaves `at` after the closing one.
std::string ReadQuoted(std::string_view line, std::size_t& at, std::size_t number) {
  if (at >= line.size() || line[at] != '"') Malformed(number, "expected a quoted text");
  std::string text;
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash at the very end of the line leaves the loop and is reported as unterminated
    // text. The \x escape accepts hex digits of either case.
    if (++at >= line.size()) break;
    if (line[at] == '\\' || line[at] == '"') {
      text += line[at];
    } else if (line[at] == 'x' && at + 2 < line.size() && HexValue(line[at + 1]) >= 0 &&
               HexValue(line[at + 2]) >= 0) {
      text += static_cast<char>(HexValue(line[at + 1]) * 16 + HexValue(line[at + 2]));
      at += 2;
    } else {
      Malformed(number, "unknown escape in a quoted text");
    }
  }
  Malformed(number, "unterminated quoted text");
}

void ParseValueLine(std::string_view line, std::size_t number, const std::string& key,
                    Registry& registry) {
  std::size_t at = 0;
  std::string name;
  // '@' stands for the default value, whose name is empty. Callers pass only non-empty lines that
  // start with '@' or a quote.
  if (line.front() == '@') {
    at = 1;
  } else {
    name = ReadQuoted(line, at, number);
    if (!IsValidValueName(name)) Malformed(number, "control character in a value name");
  }
  if (at >= line.size() || line[at] != '=') Malformed(number, "expected '=' after the name");
  ++at;
  std::string data = ReadQuoted(line, at, number);
  if (at != line.size()) Malformed(number, "text after the value");
  // Names compare without case, so "Name" following "name" under the same key is refused as well.
  if (registry.GetValue(key, name)) Malformed(number, "value given twice");
  registry.SetValue(key, name, data);
}

[[noreturn]] void SystemFailure(const std::string& what, const std::filesystem::path& file) {
  throw PlatformError(what + " " + file.string() + ": " + std::strerror(errno), kAccessDenied);
}

}  // namespace

std::string FormatRegistry(const Registry& registry) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, values] : registry.keys()) {
    out += '[';
    out += key;
    out += "]\n";
    for (const auto& [name, data] : values) {
      if (name.empty()) {
        out += '@';
      } else {
        AppendQuoted(out, name);
      }
      out += '=';
      AppendQuoted(out, data);
      out += '\n';
    }
  }
  return out;
}

Registry ParseRegistry(std::string_view text) {
  Registry registry;
  std::optional<std::string> key;
  std::size_t number = 0;
  bool header_seen = false;
  std::set<std::string, RegistryNameLess> seen;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline. A trailing newline adds no extra line, because the loop
    // stops once the text is empty.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header_seen) {
      if (line != kHeader) Malformed(number, "not a registry file (expected \"DDC-REGISTRY 1\")");
      header_seen = true;
    } else if (line.empty()) {
      continue;
    } else if (line.front() == '[') {
      // A line of just "[" fails here, so the substr below always has two characters to strip.
      if (line.back() != ']') Malformed(number, "key line without a closing ']'");
      const std::string_view path = line.substr(1, line.size() - 2);
      if (!IsValidKeyPath(path)) Malformed(number, "malformed key path");
      // Only bracketed lines enter seen, so a parent created implicitly by an earlier "[A\B]" may
      // still get its own "[A]" line later.
      if (!seen.emplace(path).second) Malformed(number, "key given twice");
      key = std::string(path);
      registry.CreateKey(*key);
    } else if (line.front() == '@' || line.front() == '"') {
      if (!key) Malformed(number, "value before any key");
      ParseValueLine(line, number, *key, registry);
    } else {
      Malformed(number, "neither a key nor a value");
    }
  }
  if (!header_seen) Malformed(1, "empty file (expected \"DDC-REGISTRY 1\")");
  return registry;
}

Registry LoadRegistryFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Only an absent file counts as an empty registry. Other status errors fall through to the open
  // below.
  if (status.type() == std::filesystem::file_type::not_found) return Registry{};
  // A device or a pipe could be read forever; only a regular file of bounded size is read.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw PlatformError(file.string() + ": not a regular file, so no registry file", kAccessDenied);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) SystemFailure("cannot read", file);
  // One byte more than the limit is requested, so a file exactly at the limit passes and any
  // larger file reads longer.
  std::string text(kMaxRegistryFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) SystemFailure("cannot read", file);
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxRegistryFileBytes) {
    throw PlatformError(file.string() + ": larger than " + std::to_string(kMaxRegistryFileBytes) +
                            " bytes, the most a registry file may hold",
                        kAccessDenied);
  }
  try {
    return ParseRegistry(text);
  } catch (const PlatformError& fault) {
    throw PlatformError(file.string() + ": " + fault.what(), fault.result());
  }
}

void SaveRegistryFile(const Registry& registry, const std::filesystem::path& file) {
  const std::string text = FormatRegistry(registry);
  // A name of its own per process, so that two writers never share a half-written file.
  std::filesystem::path temporary = file;
  // For process 4242 and the file reg.txt, the temporary is reg.txt.tmp4242 in the same folder, so
  // the rename stays within one file system.
  temporary += ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) SystemFailure("cannot create", temporary);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A write interrupted before writing anything is retried, and a short write continues from
    // where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved because close and unlink may change it before SystemFailure reports it.
      const int saved = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = saved;
      SystemFailure("cannot write", temporary);
    }
    written += static_cast<std::size_t>(n);
  }
  // Syncing before the rename means the registry's name refers only ever to a complete file, old
  // or new.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    SystemFailure("cannot write", temporary);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    SystemFailure("cannot replace", file);
  }
}

}  // namespace platform
