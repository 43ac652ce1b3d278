/*
 * Performs logical shifts on byte, 16-bit and 32-bit variants. Shift turns a negative count into
 * the other direction and picks the width from the variant's type. ShiftPattern shifts the
 * unsigned bit pattern within that width, and bit_cast turns the pattern back into the signed
 * type. IsNanOrInfinity tests a double's exponent bits.
 */
#include "text/binary_shift.h"

#include <bit>
#include <cstdint>
#include <string>

#include "text/component_error.h"

namespace text {
namespace {

enum class Direction { Left, Right };

std::string SourceOf(Direction direction) {
  return direction == Direction::Left ? "BinaryShift.LShift" : "BinaryShift.RShift";
}

// Shifts a two's-complement value of `width` bits held in the low bits of `bits`. Working on the
// unsigned pattern keeps every step defined; the result is the pattern of the shifted value.
std::uint32_t ShiftPattern(std::uint32_t bits, int width, int count, Direction direction) {
  // Width 32 is handled apart because 1u << 32 is undefined; width 16 gives 0xFFFF.
  const std::uint32_t mask = width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  bits &= mask;
  // The mask drops bits carried past the width: Byte 0x81 shifted left by 1 gives 0x102 & 0xFF =
  // 0x02.
  if (direction == Direction::Left) return (bits << count) & mask;
  // The input was already masked, so zeros fill from the top: Integer -1 (0xFFFF) shifted right by
  // 1 gives 0x7FFF, which is 32767.
  return bits >> count;
}

host::Variant Shift(const host::Variant& value, std::int64_t count, Direction direction) {
  if (count == 0) return value;
  // Both callers pass an int32, so -count fits and the recursion goes only one level deep.
  if (count < 0) {
    return Shift(value, -count, direction == Direction::Left ? Direction::Right : Direction::Left);
  }
  switch (value.type()) {
    case host::Variant::Type::Byte: {
      // A count at or past the width clears every bit, and no shift of that size reaches
      // ShiftPattern.
      if (count >= 8) return host::Variant::Byte(0);
      return host::Variant::Byte(static_cast<std::uint8_t>(
          ShiftPattern(value.AsByte(), 8, static_cast<int>(count), direction)));
    }
    case host::Variant::Type::Integer: {
      if (count >= 16) return host::Variant::Integer(0);
      const auto pattern = static_cast<std::uint16_t>(ShiftPattern(
          static_cast<std::uint16_t>(value.AsInteger()), 16, static_cast<int>(count), direction));
      return host::Variant::Integer(std::bit_cast<std::int16_t>(pattern));
    }
    case host::Variant::Type::Long: {
      if (count >= 32) return host::Variant::Long(0);
      const std::uint32_t pattern = ShiftPattern(static_cast<std::uint32_t>(value.AsLong()), 32,
                                                 static_cast<int>(count), direction);
      return host::Variant::Long(std::bit_cast<std::int32_t>(pattern));
    }
    default:
      throw ComponentError(kInvalidArgument, SourceOf(direction), "wrong data type");
  }
}

}  // namespace

host::Variant LShift(const host::Variant& value, std::int32_t count) {
  return Shift(value, count, Direction::Left);
}

host::Variant RShift(const host::Variant& value, std::int32_t count) {
  return Shift(value, count, Direction::Right);
}

bool IsNanOrInfinity(double x) {
  // 1.0 has high word 0x3FF00000, so its exponent is not all ones and the result is false.
  const auto high_word = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
  constexpr std::uint32_t kExponentBits = 0x7FF00000u;  // bits 20 to 30 of the high word
  return (high_word & kExponentBits) == kExponentBits;
}

}  // namespace text
