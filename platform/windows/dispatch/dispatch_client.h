#pragma once

// Late-bound calls on a host object: members found by name (GetIDsOfNames), called with Invoke.
// Arguments and results are converted at the boundary (texts as BSTR, values as VARIANT,
// booleans as 16-bit -1/0, objects as IDispatch).

#include <windows.h>

#include <oaidl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/variant.h"
#include "platform/windows/com/com_ref.h"
#include "platform/windows/com/com_variant.h"

namespace platform::windows {

// The arguments of one call, in their declared order.
class Arguments {
 public:
  Arguments() = default;
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  Arguments(Arguments&&) = default;
  ~Arguments();

  Arguments& Text(std::string_view text);
  Arguments& Long(std::int32_t value);
  Arguments& Integer(std::int16_t value);
  Arguments& Single(float value);
  Arguments& Boolean(bool value);
  Arguments& Value(const host::Variant& value);
  // Null passes Nothing.
  Arguments& Object(IDispatch* object);
  // A 32-bit integer passed by reference: the callee may write through it during the call.
  Arguments& LongByReference(std::int32_t* value);

  std::vector<VARIANT>& values() { return values_; }

 private:
  VARIANT& Next();
  std::vector<VARIANT> values_;
};

class DispatchClient {
 public:
  explicit DispatchClient(ComRef<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}
  virtual ~DispatchClient() = default;

  IDispatch* dispatch() const { return dispatch_.get(); }

  // A method call or property read (DISPATCH_METHOD | DISPATCH_PROPERTYGET).
  void Call(const wchar_t* name, Arguments&& arguments, VARIANT* result = nullptr) const;
  void Call(const wchar_t* name) const { Call(name, Arguments()); }
  // A property write (DISPATCH_PROPERTYPUT).
  void Put(const wchar_t* name, Arguments&& value) const;

  std::string CallText(const wchar_t* name, Arguments&& arguments = Arguments()) const;
  std::int32_t CallLong(const wchar_t* name, Arguments&& arguments = Arguments()) const;
  double CallDouble(const wchar_t* name, Arguments&& arguments = Arguments()) const;
  bool CallBoolean(const wchar_t* name, Arguments&& arguments = Arguments()) const;
  host::Variant CallValue(const wchar_t* name, Arguments&& arguments = Arguments()) const;
  // Empty for Nothing.
  ComRef<IDispatch> CallObject(const wchar_t* name, Arguments&& arguments = Arguments()) const;

 private:
  void Invoke(const wchar_t* name, WORD flags, Arguments& arguments, VARIANT* result) const;
  ComRef<IDispatch> dispatch_;
};

// The object a VARIANT result holds, or empty for Nothing; throws for any other value.
ComRef<IDispatch> ObjectOf(const VARIANT& value, const wchar_t* name);

// The IDispatch behind a host object that came from the host through an adapter (null for null);
// throws ComError(E_INVALIDARG) for an object the host did not make.
IDispatch* DispatchOf(const void* object, const DispatchClient* client);

template <typename T>
IDispatch* DispatchOf(const std::shared_ptr<T>& object) {
  return DispatchOf(object.get(), dynamic_cast<const DispatchClient*>(object.get()));
}

template <typename T>
IDispatch* DispatchOf(const T* object) {
  return DispatchOf(object, dynamic_cast<const DispatchClient*>(object));
}

}  // namespace platform::windows
