/*
 * Converts host values to and from the bytes that carry them in a HART command, selected by a type
 * code and a size. WireSize gives a type's byte count, with 0 meaning it cannot be carried. Encode
 * checks that count and refuses an empty value, then hands off to a per-type encoder; each encoder
 * validates the value and appends big-endian bytes, returning error text or an empty string on
 * success. Decode reverses this without checking, so it needs at least WireSize bytes. AsCarried
 * runs both steps to show a value as it would come back from the device.
 */
#include "tools/hartio/wire/value_codec.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/variable.h"
#include "tools/shown_text/shown_text.h"

namespace wire {
namespace {

using host::TypeCode;
using host::Variant;

constexpr std::size_t kFloatSize = 4;
constexpr std::size_t kDateSize = 3;

bool IsOneOf(std::int32_t code, std::initializer_list<TypeCode> codes) {
  for (TypeCode c : codes) {
    if (code == static_cast<std::int32_t>(c)) return true;
  }
  return false;
}

bool IsWholeNumberType(std::int32_t code) {
  return IsOneOf(code, {TypeCode::Integer, TypeCode::Unsigned, TypeCode::Enumerated,
                        TypeCode::BitEnumerated, TypeCode::Index});
}

std::size_t PackedBytes(std::size_t characters) {
  // Six bits per character, rounded up to whole bytes: 8 characters take 6 bytes, and 5
  // characters, at 30 bits, take 4.
  return (characters * 6 + 7) / 8;
}

void PutBigEndian(std::uint64_t bits, std::size_t size, std::vector<std::uint8_t>& out) {
  // `i` counts down from `size - 1`, so the most significant byte goes first and only the low
  // `size` bytes are kept: 0x1234 with size 3 gives 00 12 34.
  for (std::size_t i = size; i-- > 0;) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

std::uint64_t GetBigEndian(std::span<const std::uint8_t> bytes, std::size_t size) {
  std::uint64_t bits = 0;
  // Needs at least `size` bytes; nothing here checks that.
  for (std::size_t i = 0; i < size; ++i) bits = (bits << 8) | bytes[i];
  return bits;
}

std::string EncodeWholeNumber(std::int32_t code, std::size_t size, const Variant& value,
                              std::vector<std::uint8_t>& out) {
  if (!value.IsNumeric()) return "expected a whole number";
  const double number = value.ToNumber();
  // A fractional value such as 2.5 is refused; any integral double passes on to the limits check.
  if (std::trunc(number) != number) return "expected a whole number";
  // For 2 bytes the limits are -32768 to 32767 for Integer and 0 to 65535 for the other
  // whole-number types.
  const auto [low, high] = WholeNumberLimits(WireType{code, static_cast<std::int32_t>(size)});
  if (number < low || number > high) {
    char text[96];
    std::snprintf(text, sizeof text, "outside %.0f to %.0f (%zu byte%s)", low, high, size,
                  size == 1 ? "" : "s");
    return text;
  }
  // Converting through int64 makes a negative number two's complement, and PutBigEndian keeps the
  // low bytes: -1 in 2 bytes gives FF FF.
  const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
  PutBigEndian(bits, size, out);
  return {};
}

std::string EncodeFloat(const Variant& value, std::vector<std::uint8_t>& out) {
  if (!value.IsNumeric()) return "expected a number";
  const double number = value.ToNumber();
  // The bound is the largest finite float. Infinities and NaN pass through and keep their meaning,
  // while a finite value beyond the bound is refused rather than becoming infinity.
  if (std::isfinite(number) && std::fabs(number) > 3.4028234663852886e38) {
    return "outside the range of a 4-byte float";
  }
  // The narrowing rounds to the nearest float, so a value such as 0.1 comes back slightly changed.
  const auto single = static_cast<float>(number);
  PutBigEndian(std::bit_cast<std::uint32_t>(single), kFloatSize, out);
  return {};
}

std::string EncodeAscii(std::size_t size, const Variant& value, std::vector<std::uint8_t>& out) {
  if (value.type() != Variant::Type::Text) return "expected a text";
  const std::string& text = value.AsText();
  if (text.size() > size) {
    return std::to_string(text.size()) + " characters, at most " + std::to_string(size) + " fit";
  }
  for (char c : text) {
    // Where char is signed, bytes from 0x80 upward are negative and fail the first test as well.
    if (c < 0x20 || c > 0x7E) return "only printable ASCII characters can be sent";
  }
  out.insert(out.end(), text.begin(), text.end());
  // The text is padded with blanks to the full size; Decode trims trailing blanks, so a text's own
  // trailing blanks do not come back.
  out.insert(out.end(), size - text.size(), ' ');
  return {};
}

std::string EncodePacked(std::size_t characters, const Variant& value,
                         std::vector<std::uint8_t>& out) {
  if (value.type() != Variant::Type::Text) return "expected a text";
  const std::string& text = value.AsText();
  if (text.size() > characters) {
    return std::to_string(text.size()) + " characters, at most " + std::to_string(characters) +
           " fit";
  }
  for (char c : text) {
    // Lowercase letters pass here because PackAscii turns them into capitals.
    if (!PackableCharacter(c)) {
      return "character '" + ddhost::Printable(std::string_view(&c, 1)) +
             "' cannot be sent in packed ASCII (capitals, digits, blank and punctuation only)";
    }
  }
  // PackAscii pads the text with blanks up to `characters`.
  const auto packed = PackAscii(text, characters);
  out.insert(out.end(), packed.begin(), packed.end());
  return {};
}

bool ParseDate(const std::string& text, int& year, int& month, int& day) {
  // Only the exact form of 4 digits, dash, 2 digits, dash, 2 digits is accepted; after the digit
  // checks stoi cannot fail.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap years: 1900 is not one, 2000 is.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // `month` must lie from 1 to 12; EncodeDate's month test short-circuits before this call.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string EncodeDate(const Variant& value, std::vector<std::uint8_t>& out) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (value.type() != Variant::Type::Text || !ParseDate(value.AsText(), year, month, day)) {
    return "expected a date YYYY-MM-DD";
  }
  // The year is carried as an offset from 1900 in one byte, so 0 to 255 covers 1900 to 2155.
  if (year < 1900 || year > 2155) return "a date's year must lie from 1900 to 2155";
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return "no such date";
  }
  // Bytes are day, month, then year minus 1900; a date in the year 2000 carries 100 in its third
  // byte.
  out.push_back(static_cast<std::uint8_t>(day));
  out.push_back(static_cast<std::uint8_t>(month));
  out.push_back(static_cast<std::uint8_t>(year - 1900));
  return {};
}

std::string TrimTrailingBlanks(std::string text) {
  const auto end = text.find_last_not_of(' ');
  // For a text of blanks only, npos gives an empty result.
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

std::pair<double, double> WholeNumberLimits(WireType type) {
  // 2 to the power of 8 times the size: 256 for 1 byte, 65536 for 2.
  const double span = std::ldexp(1.0, 8 * type.size);
  if (type.code == static_cast<std::int32_t>(TypeCode::Integer)) return {-span / 2, span / 2 - 1};
  return {0.0, span - 1};
}

bool IsWholeNumberVariable(WireType type) {
  // Enumerated and BitEnumerated are left out here, although WireSize and Encode treat them as
  // whole numbers.
  return IsOneOf(type.code, {TypeCode::Integer, TypeCode::Unsigned, TypeCode::Index});
}

std::size_t WireSize(WireType type) {
  // A negative size counts as 0, so an ASCII type with a negative size cannot be carried.
  const auto size = static_cast<std::size_t>(type.size < 0 ? 0 : type.size);
  if (type.code == static_cast<std::int32_t>(TypeCode::Float)) return kFloatSize;
  if (type.code == static_cast<std::int32_t>(TypeCode::Date)) return kDateSize;
  if (type.code == static_cast<std::int32_t>(TypeCode::Ascii)) return size;
  if (type.code == static_cast<std::int32_t>(TypeCode::PackedAscii)) return PackedBytes(size);
  // Whole numbers take 1 to 4 bytes; any other size, or any other code, gives 0.
  if (IsWholeNumberType(type.code) && size >= 1 && size <= 4) return size;
  return 0;
}

std::string Encode(WireType type, const Variant& value, std::vector<std::uint8_t>& out) {
  const std::size_t size = WireSize(type);
  if (size == 0)
    return "type " + std::to_string(type.code) + " of size " + std::to_string(type.size) +
           " cannot be sent";
  // The type is checked before the value, so a type that cannot be carried is reported even when
  // there is no value.
  if (value.IsEmpty()) return "no value";
  switch (static_cast<TypeCode>(type.code)) {
    case TypeCode::Float:
      return EncodeFloat(value, out);
    case TypeCode::Ascii:
      return EncodeAscii(size, value, out);
    case TypeCode::PackedAscii:
      // Packed ASCII takes the character count, not the byte count that WireSize gave.
      return EncodePacked(static_cast<std::size_t>(type.size), value, out);
    case TypeCode::Date:
      return EncodeDate(value, out);
    case TypeCode::Integer:
    case TypeCode::Unsigned:
    case TypeCode::Enumerated:
    case TypeCode::BitEnumerated:
    case TypeCode::Index:
      return EncodeWholeNumber(type.code, size, value, out);
  }
  return "cannot be sent";
}

Variant Decode(WireType type, std::span<const std::uint8_t> bytes) {
  // Nothing checks that `bytes` holds `size` bytes; the caller must supply them.
  const std::size_t size = WireSize(type);
  switch (static_cast<TypeCode>(type.code)) {
    case TypeCode::Float:
      return Variant::Single(
          std::bit_cast<float>(static_cast<std::uint32_t>(GetBigEndian(bytes, 4))));
    case TypeCode::Ascii:
      return Variant::Text(TrimTrailingBlanks(std::string(bytes.begin(), bytes.begin() + size)));
    case TypeCode::PackedAscii:
      return Variant::Text(
          TrimTrailingBlanks(UnpackAscii(bytes, static_cast<std::size_t>(type.size))));
    case TypeCode::Date: {
      char text[16];
      // The bytes are read back in Encode's order: byte 0 is the day, byte 1 the month, byte 2 the
      // year offset.
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1900 + bytes[2], bytes[1], bytes[0]);
      return Variant::Text(text);
    }
    case TypeCode::Integer: {
      const std::uint64_t bits = GetBigEndian(bytes, size);
      const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
      // Sign extension by flipping the sign bit and subtracting it: bytes FF FE with size 2 give
      // 0xFFFE XOR 0x8000 = 32766, and 32766 - 32768 = -2.
      const auto number = static_cast<std::int64_t>(bits ^ sign) - static_cast<std::int64_t>(sign);
      return Variant::Long(static_cast<std::int32_t>(number));
    }
    case TypeCode::Unsigned:
    case TypeCode::Enumerated:
    case TypeCode::BitEnumerated:
    case TypeCode::Index:
      // Four unsigned bytes above 2^31 - 1 do not fit a long; no variable of this device has
      // more than three.
      return Variant::Long(static_cast<std::int32_t>(GetBigEndian(bytes, size)));
  }
  // A code outside the switch gives an empty Variant.
  return {};
}

bool PackableCharacter(char c) {
  // 0x20 to 0x5F are the blank, digits, capitals and punctuation that six bits can carry.
  return (c >= 0x20 && c <= 0x5F) || (c >= 'a' && c <= 'z');
}

std::string InPackedCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

std::vector<std::uint8_t> PackAscii(const std::string& text, std::size_t characters) {
  const std::string capitals = InPackedCapitals(text);
  std::vector<std::uint8_t> bytes(PackedBytes(characters), 0);
  for (std::size_t i = 0; i < characters; ++i) {
    const char c = i < capitals.size() ? capitals[i] : ' ';
    // Only the low 6 bits are kept: 'A' (0x41) becomes 0x01 and '0' (0x30) stays 0x30.
    const auto six = static_cast<std::uint32_t>(c) & 0x3F;
    // Bit position of this character's most significant bit, counted from the frame's start.
    const std::size_t bit = i * 6;
    for (std::size_t b = 0; b < 6; ++b) {
      if ((six >> (5 - b)) & 1) {
        const std::size_t at = bit + b;
        // Bits go most significant first across byte boundaries: the second character starts at
        // bit 6, filling the masks 0x02 and 0x01 of byte 0, then the top four bits of byte 1.
        bytes[at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
      }
    }
  }
  return bytes;
}

std::string UnpackAscii(std::span<const std::uint8_t> bytes, std::size_t characters) {
  std::string text;
  text.reserve(characters);
  for (std::size_t i = 0; i < characters; ++i) {
    std::uint32_t six = 0;
    for (std::size_t b = 0; b < 6; ++b) {
      const std::size_t at = i * 6 + b;
      // Reads the bits in the order PackAscii wrote them.
      six = (six << 1) | ((bytes[at / 8] >> (7 - at % 8)) & 1);
    }
    // 0x20 to 0x3F stand for themselves, 0x00 to 0x1F for 0x40 to 0x5F.
    text.push_back(static_cast<char>(six < 0x20 ? six + 0x40 : six));
  }
  return text;
}

host::Variant AsCarried(WireType type, const host::Variant& value) {
  std::vector<std::uint8_t> bytes;
  // When the type cannot be carried or the value is refused, the value comes back unchanged;
  // otherwise the round trip shows float rounding, trimmed blanks and packed capitals.
  if (WireSize(type) == 0 || !Encode(type, value, bytes).empty()) return value;
  return Decode(type, bytes);
}

}  // namespace wire
