/*
 * Escapes outside text for one-line display. Printable and Quoted both run Escape, which walks the
 * text one UTF-8 sequence at a time. It copies well-formed multi-byte characters, writes controls
 * and malformed bytes as escapes, and stops at the byte limit with a mark giving the full length.
 */
#include "tools/shown_text/shown_text.h"

#include "tools/shown_text/utf8.h"

#include <algorithm>
#include <cstdint>

namespace ddhost {
namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  // Writes exactly `digits` hex digits, highest first: 0x1B with 2 digits gives "1b", 0x9B with 4
  // gives "009b".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

std::string Escape(std::string_view text, std::size_t limit, bool quoted) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, at);
    // A sequence that would pass the limit is left out whole, so the cut never splits a character;
    // a malformed byte counts as one.
    if (at + std::max<std::size_t>(length, 1) > limit) break;
    const auto byte = static_cast<unsigned char>(text[at]);
    // A byte that starts no well-formed sequence is escaped and skipped alone, and reading resumes
    // at the next byte.
    if (length == 0) {
      AppendHex(out, "\\x", byte, 2);
      ++at;
      continue;
    }
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // The C1 controls, which some terminals obey as they obey ESC sequences.
      AppendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);
    } else if (length > 1) {
      out.append(text.substr(at, length));
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendHex(out, "\\x", byte, 2);
    } else if (quoted && (byte == '"' || byte == '\\')) {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      out += static_cast<char>(byte);
    }
    at += length;
  }
  // Quotes go around the escaped text, so the length mark stays outside them.
  if (quoted) out = "\"" + out + "\"";
  // The mark gives the whole input's size in bytes, not the size of what was shown.
  if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
  return Escape(text, limit, false);
}

std::string Quoted(std::string_view text, std::size_t limit) {
  return Escape(text, limit, true);
}

}  // namespace ddhost
