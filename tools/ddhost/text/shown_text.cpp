/*
 * Turns any bytes into one line fit for a terminal, quoted or not, cut at a byte limit of the
 * input. Escape walks the text one well-formed UTF-8 sequence or one stray byte at a time:
 * characters of several bytes are kept, while C1 and ASCII controls and malformed bytes are
 * escaped. When the limit stops it, the text's whole size is added.
 */
#include "tools/ddhost/text/shown_text.h"

#include <algorithm>
#include <cstdint>

namespace ddhost {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, 0 if there is none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  // Past the end byte(i) reads 0, so a sequence cut off by the end fails the continuation test and
  // gives 0.
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 would only start overlong forms, so they give 0.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    // After 0xF0, a second byte below 0x90 is overlong; after 0xF4, one from 0x90 up would pass
    // U+10FFFF.
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;
    return 4;
  }
  return 0;
}

// Writes a fixed number of digits with leading zeros: 0x9b with 4 digits gives "009b".
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

std::string Escape(std::string_view text, std::size_t limit, bool quoted) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = Utf8Length(text, at);
    // The limit counts input bytes, and a character that would cross it is not split: with limit
    // 3, "ab€" (five bytes) gives "ab... (5 bytes)".
    if (at + std::max<std::size_t>(length, 1) > limit) break;
    const auto byte = static_cast<unsigned char>(text[at]);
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
  // The quotes go round the escaped text only, so the size note stays outside them.
  if (quoted) out = "\"" + out + "\"";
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
