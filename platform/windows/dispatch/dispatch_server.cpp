/*
 * Reads the arguments and writes the result of one IDispatch::Invoke served by HostDispatch. Args
 * maps declared indexes onto the reversed rgvarg array and converts each value to a host type
 * through VariantChangeType. Result writes into the caller's VARIANT and does nothing when the
 * caller asked for no result, apart from releasing object references it was handed.
 */
#include "platform/windows/dispatch/dispatch_server.h"

namespace platform::windows {
namespace {

// The value of an argument through one level of VT_BYREF | VT_VARIANT.
const VARIANT& Plain(const VARIANT& value) {
  return V_VT(&value) == (VT_BYREF | VT_VARIANT) ? *V_VARIANTREF(&value) : value;
}

VARIANT Converted(const VARIANT& value, VARTYPE type) {
  VARIANT out;
  // VariantChangeType requires an initialised destination.
  VariantInit(&out);
  Check(VariantChangeType(&out, const_cast<VARIANT*>(&value), 0, type), "argument");
  return out;
}

}  // namespace

const VARIANT& Args::At(UINT index) const {
  if (index >= parameters_.cArgs) throw ComError(DISP_E_BADPARAMCOUNT, "argument");
  // rgvarg is last first: with three arguments, index 0 reads rgvarg[2]. An index past the count
  // throws, and Invoke returns DISP_E_BADPARAMCOUNT.
  return Plain(parameters_.rgvarg[parameters_.cArgs - 1 - index]);
}

std::string Args::Text(UINT index) const {
  const VARIANT& value = At(index);
  if (V_VT(&value) == VT_BSTR) return Bstr::ToUtf8(V_BSTR(&value));
  if (V_VT(&value) == (VT_BYREF | VT_BSTR)) return Bstr::ToUtf8(*V_BSTRREF(&value));
  VARIANT text = Converted(value, VT_BSTR);
  std::string out = Bstr::ToUtf8(V_BSTR(&text));
  // Only the converted BSTR needs freeing. The numeric and boolean conversions own nothing.
  VariantClear(&text);
  return out;
}

std::int32_t Args::Long(UINT index) const {
  VARIANT value = Converted(At(index), VT_I4);
  return V_I4(&value);
}

std::int16_t Args::Integer(UINT index) const {
  VARIANT value = Converted(At(index), VT_I2);
  return V_I2(&value);
}

float Args::Single(UINT index) const {
  VARIANT value = Converted(At(index), VT_R4);
  return V_R4(&value);
}

bool Args::Boolean(UINT index) const {
  VARIANT value = Converted(At(index), VT_BOOL);
  return V_BOOL(&value) != VARIANT_FALSE;
}

IDispatch* Args::Object(UINT index) const {
  const VARIANT& value = At(index);
  switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL:
      return nullptr;
    case VT_DISPATCH:
      // The pointer is borrowed: no reference is added, so a callee that keeps it beyond the call
      // must AddRef it.
      return V_DISPATCH(&value);
    case VT_BYREF | VT_DISPATCH:
      return *V_DISPATCHREF(&value);
    default:
      throw ComError(DISP_E_TYPEMISMATCH, "argument is not an object");
  }
}

std::int32_t* Args::LongReference(UINT index) const {
  const VARIANT& value = At(index);
  // Only an exact VT_BYREF | VT_I4 is accepted, with no conversion, because the callee writes
  // through the pointer into the caller's variable.
  if (V_VT(&value) != (VT_BYREF | VT_I4)) {
    throw ComError(DISP_E_TYPEMISMATCH, "argument is not a Long by reference");
  }
  return reinterpret_cast<std::int32_t*>(V_I4REF(&value));
}

void Result::Text(const std::string& text) {
  if (value_ == nullptr) return;
  V_BSTR(value_) = NewBstr(text);
  V_VT(value_) = VT_BSTR;
}

void Result::Long(std::int32_t number) {
  if (value_ == nullptr) return;
  V_VT(value_) = VT_I4;
  V_I4(value_) = number;
}

void Result::Integer(std::int16_t number) {
  if (value_ == nullptr) return;
  V_VT(value_) = VT_I2;
  V_I2(value_) = number;
}

void Result::Double(double number) {
  if (value_ == nullptr) return;
  V_VT(value_) = VT_R8;
  V_R8(value_) = number;
}

void Result::Boolean(bool flag) {
  if (value_ == nullptr) return;
  V_VT(value_) = VT_BOOL;
  V_BOOL(value_) = ToVariantBool(flag);
}

void Result::Value(const host::Variant& value) {
  if (value_ != nullptr) ToComVariant(value, *value_);
}

void Result::Object(IDispatch* object) {
  if (value_ == nullptr) {
    // With nowhere to store the object, the reference handed over is released so that it does not
    // leak.
    if (object != nullptr) object->Release();
    return;
  }
  V_VT(value_) = VT_DISPATCH;
  V_DISPATCH(value_) = object;
}

void Result::Objects(const std::vector<IDispatch*>& objects) {
  SAFEARRAY* array = value_ != nullptr
                         ? SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(objects.size()))
                         : nullptr;
  for (LONG i = 0; i < static_cast<LONG>(objects.size()); ++i) {
    if (array != nullptr) {
      VARIANT element;
      VariantInit(&element);
      V_VT(&element) = VT_DISPATCH;
      V_DISPATCH(&element) = objects[static_cast<std::size_t>(i)];
      // The element is copied with its own reference, so each object is still released below,
      // whether or not an array was made.
      SafeArrayPutElement(array, &i, &element);  // adds its own reference
    }
    if (objects[static_cast<std::size_t>(i)] != nullptr) {
      objects[static_cast<std::size_t>(i)]->Release();
    }
  }
  if (value_ == nullptr) return;
  // A failed creation surfaces as std::bad_alloc, which Invoke reports as DISP_E_EXCEPTION with
  // its text. Every object has already been released by this point.
  if (array == nullptr) throw std::bad_alloc();
  V_VT(value_) = VT_ARRAY | VT_VARIANT;
  V_ARRAY(value_) = array;
}

}  // namespace platform::windows
