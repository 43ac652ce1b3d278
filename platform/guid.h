#pragma once

// The platform's 128-bit identifier of classes, interfaces and type libraries, laid out in memory
// as the platform lays it out (a 32-bit and two 16-bit fields in the machine's byte order, then
// eight bytes), so that its bytes can be written into resources and compared with the platform's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

namespace guid_detail {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `at`; false when one is not a hex digit.
constexpr bool ReadHex(std::string_view text, std::size_t at, std::size_t digits,
                       std::uint32_t& value) {
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexDigit(text[at + i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace guid_detail

// Parses the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits of either case);
// anything else gives no value.
constexpr std::optional<Guid> ParseGuid(std::string_view text) {
  constexpr std::string_view kShape = "{________-____-____-____-____________}";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '_' && text[i] != kShape[i]) return std::nullopt;
  }
  Guid guid;
  std::uint32_t value = 0;
  if (!guid_detail::ReadHex(text, 1, 8, value)) return std::nullopt;
  guid.data1 = value;
  if (!guid_detail::ReadHex(text, 10, 4, value)) return std::nullopt;
  guid.data2 = static_cast<std::uint16_t>(value);
  if (!guid_detail::ReadHex(text, 15, 4, value)) return std::nullopt;
  guid.data3 = static_cast<std::uint16_t>(value);
  // The last eight bytes: two before the fourth dash, six after it.
  constexpr std::array<std::size_t, 8> kByteAt = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t i = 0; i < kByteAt.size(); ++i) {
    if (!guid_detail::ReadHex(text, kByteAt[i], 2, value)) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(value);
  }
  return guid;
}

// An identifier written into the code; a malformed text fails the build where it is constant.
consteval Guid MakeGuid(std::string_view text) {
  const std::optional<Guid> guid = ParseGuid(text);
  if (!guid) throw std::invalid_argument("malformed identifier");
  return *guid;
}

// The registry form, upper case with braces.
std::string ToString(const Guid& guid);

// The sixteen bytes of the identifier as it lies in the platform's memory (little-endian fields).
std::array<std::uint8_t, 16> ToBytes(const Guid& guid);

// The well-known interfaces of every in-process server.
inline constexpr Guid kIUnknownId = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kIClassFactoryId = MakeGuid("{00000001-0000-0000-C000-000000000046}");

}  // namespace platform
