/*
 * Carries late-bound calls from the host to an IDispatch object. Arguments collects owned VARIANTs
 * in declared order. DispatchClient::Invoke resolves the member by name, passes the arguments
 * reversed as the platform expects, and turns failures and raised exceptions into ComError. The
 * typed Call helpers make a combined method-or-property-get call and then coerce the result with
 * VariantChangeType. ObjectOf takes the object out of a VARIANT result, and DispatchOf goes from a
 * host object back to the IDispatch it wraps.
 */
#include "platform/windows/dispatch/dispatch_client.h"

#include <algorithm>

#include "platform/windows/com/com_error.h"
#include "platform/windows/com/com_text.h"

namespace platform::windows {
namespace {

std::string NameOf(const wchar_t* name) {
  return Narrow(name);
}

}  // namespace

Arguments::~Arguments() {
  // VariantClear frees the BSTRs and releases the object references the values took. For
  // by-reference values it leaves the pointed-to integer alone.
  for (VARIANT& value : values_) VariantClear(&value);
}

VARIANT& Arguments::Next() {
  // emplace_back may reallocate, which invalidates references returned by earlier Next calls. Each
  // builder therefore finishes with its reference before adding another value.
  values_.emplace_back();
  VariantInit(&values_.back());
  return values_.back();
}

Arguments& Arguments::Text(std::string_view text) {
  // The stored VARIANT owns this BSTR, and the destructor frees it.
  BSTR bstr = NewBstr(text);
  VARIANT& value = Next();
  V_VT(&value) = VT_BSTR;
  V_BSTR(&value) = bstr;
  return *this;
}

Arguments& Arguments::Long(std::int32_t number) {
  VARIANT& value = Next();
  V_VT(&value) = VT_I4;
  V_I4(&value) = number;
  return *this;
}

Arguments& Arguments::Integer(std::int16_t number) {
  VARIANT& value = Next();
  V_VT(&value) = VT_I2;
  V_I2(&value) = number;
  return *this;
}

Arguments& Arguments::Single(float number) {
  VARIANT& value = Next();
  V_VT(&value) = VT_R4;
  V_R4(&value) = number;
  return *this;
}

Arguments& Arguments::Boolean(bool flag) {
  VARIANT& value = Next();
  V_VT(&value) = VT_BOOL;
  V_BOOL(&value) = ToVariantBool(flag);
  return *this;
}

Arguments& Arguments::Value(const host::Variant& host_value) {
  VARIANT converted;
  ToComVariant(host_value, converted);
  // Assigning the struct copies it shallowly, so any BSTR or reference held by converted passes to
  // the list without a second copy. converted is never cleared.
  Next() = converted;
  return *this;
}

Arguments& Arguments::Object(IDispatch* object) {
  // The AddRef balances the Release done by the destructor's VariantClear, so the caller keeps its
  // own reference. A null pointer is stored as VT_DISPATCH with null, which is Nothing.
  if (object != nullptr) object->AddRef();
  VARIANT& value = Next();
  V_VT(&value) = VT_DISPATCH;
  V_DISPATCH(&value) = object;
  return *this;
}

Arguments& Arguments::LongByReference(std::int32_t* number) {
  VARIANT& value = Next();
  V_VT(&value) = VT_BYREF | VT_I4;
  // The VARIANT holds the caller's address. The integer must outlive the call, and the callee's
  // writes land in it directly.
  V_I4REF(&value) = reinterpret_cast<LONG*>(number);
  return *this;
}

void DispatchClient::Invoke(const wchar_t* name, WORD flags, Arguments& arguments,
                            VARIANT* result) const {
  // An empty client stands for Nothing and fails before any call is made.
  if (!dispatch_) throw ComError(E_POINTER, NameOf(name) + " on Nothing");
  DISPID member = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  Check(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member), NameOf(name));
  // Invoke takes the arguments last first.
  std::vector<VARIANT>& values = arguments.values();
  // Invoke wants rgvarg last first, so Foo(a, b, c) is passed as [c, b, a]. The list is reversed
  // in place and restored once Invoke returns.
  std::reverse(values.begin(), values.end());
  DISPID named_put = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{};
  parameters.rgvarg = values.empty() ? nullptr : values.data();
  parameters.cArgs = static_cast<UINT>(values.size());
  // A property write must name its single value with DISPID_PROPERTYPUT.
  if ((flags & DISPATCH_PROPERTYPUT) != 0) {
    parameters.rgdispidNamedArgs = &named_put;
    parameters.cNamedArgs = 1;
  }
  EXCEPINFO exception{};
  UINT argument_error = 0;
  HRESULT code = dispatch_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                   result, &exception, &argument_error);
  std::reverse(values.begin(), values.end());
  if (code == DISP_E_EXCEPTION) {
    // The deferred fill-in has to run before bstrDescription is read, or the description may still
    // be missing.
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    const std::string description = Bstr::ToUtf8(exception.bstrDescription);
    // The caller owns the EXCEPINFO strings, so each one is freed once the description has been
    // copied.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // A server may leave scode at zero. A code that is not a failure becomes E_FAIL, so the
    // ComError always carries a failing HRESULT.
    const HRESULT raised = FAILED(exception.scode) ? exception.scode : E_FAIL;
    throw ComError(raised, NameOf(name) + (description.empty() ? "" : ": " + description));
  }
  Check(code, NameOf(name));
}

void DispatchClient::Call(const wchar_t* name, Arguments&& arguments, VARIANT* result) const {
  ComVariant ignored;
  // The combined flags reach the member whether it is a method or a property. A caller that wants
  // no result still passes a VARIANT, ignored, to hold any value the member returns.
  Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments,
         result != nullptr ? result : ignored.get());
}

void DispatchClient::Put(const wchar_t* name, Arguments&& value) const {
  Invoke(name, DISPATCH_PROPERTYPUT, value, nullptr);
}

std::string DispatchClient::CallText(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  // A BSTR is read directly. Other types are converted; for example, VT_I4 42 becomes "42".
  if (V_VT(result.get()) == VT_BSTR) return Bstr::ToUtf8(V_BSTR(result.get()));
  ComVariant text;
  Check(VariantChangeType(text.get(), result.get(), 0, VT_BSTR), NameOf(name) + " as text");
  return Bstr::ToUtf8(V_BSTR(text.get()));
}

std::int32_t DispatchClient::CallLong(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  ComVariant number;
  // A convertible value such as the text "12" gives 12. A value that cannot be converted fails,
  // and the message names the member "as a number".
  Check(VariantChangeType(number.get(), result.get(), 0, VT_I4), NameOf(name) + " as a number");
  return V_I4(number.get());
}

double DispatchClient::CallDouble(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  ComVariant number;
  Check(VariantChangeType(number.get(), result.get(), 0, VT_R8), NameOf(name) + " as a number");
  return V_R8(number.get());
}

bool DispatchClient::CallBoolean(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  ComVariant flag;
  Check(VariantChangeType(flag.get(), result.get(), 0, VT_BOOL), NameOf(name) + " as a Boolean");
  // VARIANT_TRUE is -1, but any value other than VARIANT_FALSE counts as true.
  return V_BOOL(flag.get()) != VARIANT_FALSE;
}

host::Variant DispatchClient::CallValue(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  return FromComVariant(result.value());
}

ComRef<IDispatch> DispatchClient::CallObject(const wchar_t* name, Arguments&& arguments) const {
  ComVariant result;
  Call(name, std::move(arguments), result.get());
  return ObjectOf(result.value(), name);
}

ComRef<IDispatch> ObjectOf(const VARIANT& value, const wchar_t* name) {
  const VARIANT* v = &value;
  // One level of VT_BYREF | VT_VARIANT is unwrapped before the type is checked.
  if (V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
  switch (V_VT(v)) {
    // VT_EMPTY and VT_NULL both mean Nothing and give an empty reference.
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_DISPATCH:
      return ComRef<IDispatch>::Share(V_DISPATCH(v));
    case VT_DISPATCH | VT_BYREF:
      return ComRef<IDispatch>::Share(*V_DISPATCHREF(v));
    case VT_UNKNOWN:
      // A bare IUnknown is accepted only through its IDispatch interface.
      return ComRef<IUnknown>::Share(V_UNKNOWN(v)).As<IDispatch>(IID_IDispatch);
    default:
      throw ComError(DISP_E_TYPEMISMATCH, NameOf(name) + " is not an object");
  }
}

IDispatch* DispatchOf(const void* object, const DispatchClient* client) {
  // Nothing maps to null before the check. A non-null object that is not a DispatchClient, meaning
  // the dynamic_cast gave null, is rejected.
  if (object == nullptr) return nullptr;
  if (client == nullptr) throw ComError(E_INVALIDARG, "an object the host did not make");
  return client->dispatch();
}

}  // namespace platform::windows
