#pragma once

#include <cstdint>

#include "host/variant.h"

namespace text {

// Logical shifts of a byte, 16-bit integer or 32-bit long held in a variant. The result has the
// value's type; bits shifted out are lost, a right shift fills with zeros. A negative count
// shifts the other way; a count of 0 returns the value unchanged whatever its type. Any other
// type raises ComponentError(kInvalidArgument, "BinaryShift.LShift" or "BinaryShift.RShift",
// "wrong data type").
host::Variant LShift(const host::Variant& value, std::int32_t count);
host::Variant RShift(const host::Variant& value, std::int32_t count);

// True for every NaN and both infinities: the exponent field of the double is all ones.
bool IsNanOrInfinity(double x);

}  // namespace text
