#pragma once

// The description of one of the component's interfaces from the type library in its own
// resources, for the late-bound side of its dual interfaces.

#include <windows.h>

#include <oaidl.h>

#include "platform/windows/com/com_ref.h"

namespace platform::windows {

// Empty when the library cannot be loaded or does not describe `iid`; `result` tells why.
ComRef<ITypeInfo> OwnTypeInfo(REFIID iid, HRESULT* result);

// IDispatch over a type description: the members of `self` (a dual interface) found by name and
// called through its table of functions.
class TypedDispatch {
 public:
  explicit TypedDispatch(REFIID iid) : iid_(iid) {}

  HRESULT GetTypeInfoCount(UINT* count);
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info);
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
  HRESULT Invoke(void* self, DISPID member, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argument_error);

 private:
  IID iid_;
};

}  // namespace platform::windows
