/*
 * Maps host values to VARIANTs and back. ToComVariant fills a freshly initialised VARIANT
 * according to the host type. FromComVariant unwraps one variant reference and reads the directly
 * mapped types through either the value or the pointer. It lets the platform coerce anything else
 * to a double, falling back to Empty.
 */
#include "platform/windows/com/com_variant.h"

#include "platform/windows/com/com_text.h"

namespace platform::windows {

void ToComVariant(const host::Variant& value, VARIANT& out) {
  VariantInit(&out);
  switch (value.type()) {
    case host::Variant::Type::Empty:
      break;
    case host::Variant::Type::Byte:
      V_VT(&out) = VT_UI1;
      V_UI1(&out) = value.AsByte();
      break;
    case host::Variant::Type::Integer:
      V_VT(&out) = VT_I2;
      V_I2(&out) = value.AsInteger();
      break;
    case host::Variant::Type::Long:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.AsLong();
      break;
    case host::Variant::Type::Single:
      V_VT(&out) = VT_R4;
      V_R4(&out) = value.AsSingle();
      break;
    case host::Variant::Type::Double:
      V_VT(&out) = VT_R8;
      V_R8(&out) = value.AsDouble();
      break;
    case host::Variant::Type::Boolean:
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = ToVariantBool(value.AsBoolean());
      break;
    case host::Variant::Type::Text:
      // The BSTR is made before the type is set, so if NewBstr throws, out is still VT_EMPTY and
      // clearing it frees nothing.
      V_BSTR(&out) = NewBstr(value.AsText());
      V_VT(&out) = VT_BSTR;
      break;
  }
}

host::Variant FromComVariant(const VARIANT& value) {
  const VARIANT* v = &value;
  if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
  const VARTYPE type = V_VT(v);
  // With VT_BYREF set, the value sits behind a pointer; the switch masks the flag off so that one
  // case serves both forms.
  const bool by_reference = (type & VT_BYREF) != 0;
  switch (type & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_UI1:
      return host::Variant::Byte(by_reference ? *V_UI1REF(v) : V_UI1(v));
    case VT_I2:
      return host::Variant::Integer(by_reference ? *V_I2REF(v) : V_I2(v));
    case VT_I4:
      return host::Variant::Long(by_reference ? *V_I4REF(v) : V_I4(v));
    case VT_R4:
      return host::Variant::Single(by_reference ? *V_R4REF(v) : V_R4(v));
    case VT_R8:
      return host::Variant::Double(by_reference ? *V_R8REF(v) : V_R8(v));
    case VT_BOOL:
      return host::Variant::Boolean((by_reference ? *V_BOOLREF(v) : V_BOOL(v)) != VARIANT_FALSE);
    case VT_BSTR:
      return host::Variant::Text(Bstr::ToUtf8(by_reference ? *V_BSTRREF(v) : V_BSTR(v)));
    default:
      break;
  }
  // number owns the coerced result and clears it on return; objects and arrays fail the coercion
  // and give Empty.
  ComVariant number;
  if (SUCCEEDED(VariantChangeType(number.get(), const_cast<VARIANT*>(v), 0, VT_R8))) {
    return host::Variant::Double(V_R8(number.get()));
  }
  return {};
}

}  // namespace platform::windows
