/*
 * Checks text::LShift, text::RShift and text::IsNanOrInfinity. The table-driven cases require
 * shifts to be logical and to wrap within the value's own width: 16 bits for Integer, 8 unsigned
 * bits for Byte, and 32 bits for Long. They also require that a count at or past the width gives
 * zero, that a negative count shifts the other way, and that a zero count returns any value
 * unchanged. Shifting any other type with a nonzero count must raise a ComponentError that names
 * the shift actually performed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/binary_shift.h"
#include "text/component_error.h"

namespace {

using host::Variant;

struct ShiftCase {
  const char* what;
  bool left;
  Variant value;
  int count;
  Variant expected;
};

// Lets gtest print a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const ShiftCase& c, std::ostream* out) {
  *out << c.what;
}

class ShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTest, GivesTheLogicalShiftInTheValuesType) {
  const ShiftCase& c = GetParam();
  const Variant result = c.left ? text::LShift(c.value, c.count) : text::RShift(c.value, c.count);
  EXPECT_EQ(result, c.expected) << c.what;
  // Checked apart from the value, so a right number in the wrong type, such as Long(3) where
  // Integer(3) is expected, still fails.
  EXPECT_EQ(result.type(), c.expected.type()) << c.what;
}

// Sample traces: Integer -1 is 0xFFFF in 16 bits, and a logical right shift by 1 gives 0x7FFF =
// 32767. Byte 200 left 1 is 400, kept to 8 bits as 400 − 256 = 144. Long 1 left 31 sets the sign
// bit and gives the 32-bit minimum. The minimum count cannot be negated in int32 without overflow,
// yet the shift must still give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftTest,
    ::testing::Values(
        ShiftCase{"integer -1 right 1", false, Variant::Integer(-1), 1, Variant::Integer(32767)},
        ShiftCase{"integer -32768 right 15", false, Variant::Integer(-32768), 15,
                  Variant::Integer(1)},
        ShiftCase{"integer 7 right 1", false, Variant::Integer(7), 1, Variant::Integer(3)},
        ShiftCase{"integer 16384 left 1", true, Variant::Integer(16384), 1,
                  Variant::Integer(-32768)},
        ShiftCase{"byte 200 left 1", true, Variant::Byte(200), 1, Variant::Byte(144)},
        ShiftCase{"long 1 left 31", true, Variant::Long(1), 31,
                  Variant::Long(std::numeric_limits<std::int32_t>::min())},
        ShiftCase{"long left 32", true, Variant::Long(12345), 32, Variant::Long(0)},
        ShiftCase{"byte right 8", false, Variant::Byte(255), 8, Variant::Byte(0)},
        ShiftCase{"integer right 16", false, Variant::Integer(-1), 16, Variant::Integer(0)},
        ShiftCase{"integer 8 left -2", true, Variant::Integer(8), -2, Variant::Integer(2)},
        ShiftCase{"integer 2 right -2", false, Variant::Integer(2), -2, Variant::Integer(8)},
        ShiftCase{"long -1 right 1", false, Variant::Long(-1), 1,
                  Variant::Long(std::numeric_limits<std::int32_t>::max())},
        ShiftCase{"byte right 3", false, Variant::Byte(200), 3, Variant::Byte(25)},
        ShiftCase{"long left by the minimum count", true, Variant::Long(5),
                  std::numeric_limits<std::int32_t>::min(), Variant::Long(0)},
        ShiftCase{"text left 0", true, Variant::Text("abc"), 0, Variant::Text("abc")},
        ShiftCase{"double right 0", false, Variant::Double(2.5), 0, Variant::Double(2.5)}));

// Each case uses a nonzero count on a type other than Integer, Byte and Long, and the error's
// number, source and description are all compared.
TEST(BinaryShift, OtherTypesRaiseWrongDataType) {
  struct Case {
    bool left;
    Variant value;
    int count;
    const char* source;
  };
  for (const Case& c : {Case{true, Variant::Text("abc"), 1, "BinaryShift.LShift"},
                        Case{false, Variant::Double(1.0), 2, "BinaryShift.RShift"},
                        Case{false, Variant(), 1, "BinaryShift.RShift"},
                        Case{true, Variant::Boolean(true), 3, "BinaryShift.LShift"},
                        // A negative count turns to the other shift before the type is checked.
                        Case{true, Variant::Single(1.0f), -1, "BinaryShift.RShift"}}) {
    try {
      c.left ? text::LShift(c.value, c.count) : text::RShift(c.value, c.count);
      // Reached only when no exception is thrown. An exception of another type leaves the loop and
      // fails the test through gtest.
      ADD_FAILURE() << "no error for " << c.source;
    } catch (const text::ComponentError& error) {
      EXPECT_EQ(error.number(), -2147024809);
      EXPECT_EQ(error.source(), c.source);
      EXPECT_EQ(error.description(), "wrong data type");
    }
  }
}

// A double counts as NaN or infinite exactly when its exponent bits are all ones, whatever its
// sign. Max, zero and the smallest denormal have other exponents, so they must give false.
TEST(IsNanOrInfinity, TrueExactlyWhenTheExponentIsAllOnes) {
  EXPECT_TRUE(text::IsNanOrInfinity(std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(text::IsNanOrInfinity(-std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(text::IsNanOrInfinity(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(text::IsNanOrInfinity(-std::numeric_limits<double>::signaling_NaN()));
  EXPECT_FALSE(text::IsNanOrInfinity(std::numeric_limits<double>::max()));
  EXPECT_FALSE(text::IsNanOrInfinity(-std::numeric_limits<double>::max()));
  EXPECT_FALSE(text::IsNanOrInfinity(0.0));
  EXPECT_FALSE(text::IsNanOrInfinity(std::numeric_limits<double>::denorm_min()));
}

}  // namespace
