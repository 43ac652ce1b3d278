/*
 * Reads outside input within byte limits. ReadBoundedFile checks the path's type, then reads once,
 * at most one byte past the limit. ReadBoundedLine takes bytes straight from the stream buffer, so
 * a line never grows past its limit.
 */
#include "tools/ddhost/base/bounded_input.h"

#include <filesystem>
#include <fstream>
#include <istream>

#include "tools/ddhost/base/errors.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {

std::string ReadBoundedFile(const std::string& path, std::size_t limit, const std::string& what) {
  const std::string shown = Printable(path, kShownPathBytes);
  std::error_code error;
  // The error_code overload does not throw; a missing path falls through to the open below and
  // reports "cannot read".
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw UsageError(shown + ": not a regular file (" + what + " must be one)");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw UsageError(shown + ": cannot read " + what);
  // One byte past the limit tells a file that is too large, however it grew meanwhile.
  std::string content(limit + 1, '\0');
  file.read(content.data(), static_cast<std::streamsize>(content.size()));
  // Only bad() is an error here, because a short read that sets eof and fail is the normal case
  // for a file within the limit.
  if (file.bad()) throw UsageError(shown + ": cannot read " + what);
  // With limit 1024, a 2000-byte file yields 1025 bytes and is refused below.
  content.resize(static_cast<std::size_t>(file.gcount()));
  if (content.size() > limit) {
    throw UsageError(shown + ": " + what + " is larger than " + std::to_string(limit) +
                     " bytes, the most ddhost reads");
  }
  return content;
}

std::optional<InputLine> ReadBoundedLine(std::istream& in, std::size_t limit) {
  InputLine line;
  // The second argument keeps leading whitespace as part of the answer.
  std::istream::sentry ready(in, true);
  if (!ready) return std::nullopt;
  std::streambuf& buffer = *in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!any) {
        in.setstate(std::ios::failbit);
        return std::nullopt;
      }
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.text.size() == limit) {
      // Past the limit by one byte (a '\r' before the end of the line still fits).
      if (c == '\r' && buffer.sgetc() == '\n') continue;
      line.too_long = true;
      return line;
    }
    line.text.push_back(static_cast<char>(c));
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

}  // namespace ddhost
