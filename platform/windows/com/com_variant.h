#pragma once

// VARIANT at the boundary: an owning wrapper, and the conversions between the host's values
// (host::Variant) and the platform's. Booleans are 16-bit, true -1.

#include <windows.h>

#include <oleauto.h>

#include "host/variant.h"

namespace platform::windows {

// A VARIANT owned by this object (VariantClear on destruction).
class ComVariant {
 public:
  ComVariant() { VariantInit(&value_); }
  ComVariant(const ComVariant&) = delete;
  ComVariant& operator=(const ComVariant&) = delete;
  ~ComVariant() { VariantClear(&value_); }

  VARIANT* get() { return &value_; }
  const VARIANT& value() const { return value_; }
  // For an out parameter: clears what is held first.
  VARIANT* Receive() {
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};

inline VARIANT_BOOL ToVariantBool(bool value) {
  return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Writes `value` into `out` (which must be empty or cleared): Empty as VT_EMPTY, Byte VT_UI1,
// Integer VT_I2, Long VT_I4, Single VT_R4, Double VT_R8, Boolean VT_BOOL, Text VT_BSTR.
void ToComVariant(const host::Variant& value, VARIANT& out);

// The host value of `value`, through one level of VT_BYREF: the types above map back to theirs;
// VT_NULL is Empty; every other number (VT_I1, VT_UI2, VT_UI4, VT_I8, VT_INT, VT_CY, VT_DATE,
// VT_DECIMAL…) becomes a Double; anything else (objects, arrays) is Empty.
host::Variant FromComVariant(const VARIANT& value);

}  // namespace platform::windows
