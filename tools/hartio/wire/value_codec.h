#pragma once

// The HART byte encoding of one variable's value, by the variable's type code and size as the
// component describes them. Host and device share it: the host encodes requests and decodes
// replies with it, the simulated device the other way round.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace wire {

// The wire format of one value: the variable's type code (host::TypeCode) and size (bytes for
// numbers, enumerations and the date; characters for strings; unused for floating point).
struct WireType {
  std::int32_t code = 0;
  std::int32_t size = 0;
};

// The number of bytes a value of `type` takes in a frame; 0 for a type the codec cannot carry.
std::size_t WireSize(WireType type);

// The lowest and highest whole number a value of `type` (an integer, unsigned, enumeration or
// index of its size) can carry.
std::pair<double, double> WholeNumberLimits(WireType type);

// Whether `type` is a plain whole number: integer, unsigned or index (not an enumeration).
bool IsWholeNumberVariable(WireType type);

// Appends the encoding of `value` to `out`. Returns an empty string on success, otherwise what is
// wrong with the value ("expected a number", "17 characters, at most 16 fit", ...); `out` is
// then unchanged.
std::string Encode(WireType type, const host::Variant& value, std::vector<std::uint8_t>& out);

// Decodes one value from the front of `bytes` (which must hold at least WireSize(type) bytes).
// Floating point decodes to a single, integers and enumerations to a long, strings and the
// date to a text ("YYYY-MM-DD").
host::Variant Decode(WireType type, std::span<const std::uint8_t> bytes);

// The value as a frame carries it: encoded and decoded again, so a double becomes a single, a
// text loses its trailing blanks and packed ASCII is in capitals. A value that `type` cannot carry
// stays as it is.
host::Variant AsCarried(WireType type, const host::Variant& value);

// Packed ASCII: four 6-bit characters in three bytes. Only the characters 0x20 to 0x5F exist;
// lower-case letters are sent as capitals.
bool PackableCharacter(char c);
// The text as packed ASCII carries it: lower-case letters as capitals.
std::string InPackedCapitals(std::string_view text);
std::vector<std::uint8_t> PackAscii(const std::string& text, std::size_t characters);
std::string UnpackAscii(std::span<const std::uint8_t> bytes, std::size_t characters);

}  // namespace wire
