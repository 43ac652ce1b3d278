#pragma once

// Reading what comes from outside within fixed bounds: a file that is not a regular one (a device,
// a pipe, a folder) is refused before it is opened, and no file or line is read past its limit,
// so no input can make ddhost read forever or grow without end.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace ddhost {

// The most ddhost reads of a state file: a whole device state is about 16 KiB.
inline constexpr std::size_t kMaxStateFileBytes = 1024 * 1024;
// The most of one line of standard input that a prompt takes as an answer.
inline constexpr std::size_t kMaxAnswerBytes = 1024;

// The whole content of the regular file `path`. Throws UsageError naming the path (as `what`:
// "the state file") when it is not a regular file, cannot be read, or holds more than `limit`
// bytes.
std::string ReadBoundedFile(const std::string& path, std::size_t limit, const std::string& what);

struct InputLine {
  std::string text;       // without its end of line (\n or \r\n)
  bool too_long = false;  // the line goes on past the limit; the rest of it is not read
};

// The next line of `in`, at most `limit` bytes of it; nothing at the end of the input.
std::optional<InputLine> ReadBoundedLine(std::istream& in, std::size_t limit);

}  // namespace ddhost
