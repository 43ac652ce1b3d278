/*
 * Implements IDispatch for a dual interface using the description of that interface from the
 * module's own type library. OwnTypeInfo loads the library with REGKIND_NONE, so the registry is
 * left as it is. TypedDispatch passes the description to DispGetIDsOfNames and DispInvoke, which
 * map names to DISPIDs and call through the object's table of functions. Nothing is cached: each
 * call loads the library again.
 */
#include "platform/windows/server/type_info.h"

#include "platform/windows/server/module.h"

namespace platform::windows {

ComRef<ITypeInfo> OwnTypeInfo(REFIID iid, HRESULT* result) {
  ComRef<ITypeLib> library;
  // ModuleFile names the DLL itself, whose resources hold the library.
  HRESULT code = LoadTypeLibEx(ModuleFile().c_str(), REGKIND_NONE, library.Receive());
  ComRef<ITypeInfo> info;
  // info stays empty when the load failed, and code then carries the load's failure.
  if (SUCCEEDED(code)) code = library->GetTypeInfoOfGuid(iid, info.Receive());
  if (result != nullptr) *result = code;
  return info;
}

HRESULT TypedDispatch::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT TypedDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  HRESULT code = S_OK;
  *info = OwnTypeInfo(iid_, &code).Detach();
  return code;
}

HRESULT TypedDispatch::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
  HRESULT code = S_OK;
  const ComRef<ITypeInfo> info = OwnTypeInfo(iid_, &code);
  // Without a description no name can be mapped, and the load's HRESULT is returned as it came.
  if (!info) return code;
  return DispGetIDsOfNames(info.get(), names, count, ids);
}

HRESULT TypedDispatch::Invoke(void* self, DISPID member, WORD flags, DISPPARAMS* parameters,
                              VARIANT* result, EXCEPINFO* exception, UINT* argument_error) {
  HRESULT code = S_OK;
  const ComRef<ITypeInfo> info = OwnTypeInfo(iid_, &code);
  if (!info) return code;
  // self must point at the interface described by iid_, because DispInvoke calls through its
  // function table at the slots the description gives.
  return DispInvoke(self, info.get(), member, flags, parameters, result, exception, argument_error);
}

}  // namespace platform::windows
