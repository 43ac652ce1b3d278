/*
 * Renders an identifier as text and as bytes: ToString writes the braced, upper-case registry form
 * that ParseGuid reads back, and ToBytes lays the three numeric fields out lowest byte first, then
 * copies data4 unchanged.
 */
#include "platform/guid.h"

namespace platform {
namespace {

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Digits come most significant first: four digits of 0x1A shift by 12, 8, 4 and 0, giving
  // "001A".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string ToString(const Guid& guid) {
  std::string out = "{";
  AppendHex(out, guid.data1, 8);
  out += '-';
  AppendHex(out, guid.data2, 4);
  out += '-';
  AppendHex(out, guid.data3, 4);
  out += '-';
  for (std::size_t i = 0; i < guid.data4.size(); ++i) {
    if (i == 2) out += '-';
    AppendHex(out, guid.data4[i], 2);
  }
  out += '}';
  return out;
}

std::array<std::uint8_t, 16> ToBytes(const Guid& guid) {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(guid.data1 >> (8 * i));
  for (std::size_t i = 0; i < 2; ++i) {
    bytes[4 + i] = static_cast<std::uint8_t>(guid.data2 >> (8 * i));
    bytes[6 + i] = static_cast<std::uint8_t>(guid.data3 >> (8 * i));
  }
  for (std::size_t i = 0; i < guid.data4.size(); ++i) bytes[8 + i] = guid.data4[i];
  return bytes;
}

}  // namespace platform
