// The module's four entry points (ordinals 1 to 4, component.def) and its entry routine.

#include <windows.h>

#include "platform/windows/server/class_factory.h"
#include "platform/windows/server/component_objects.h"
#include "platform/windows/server/interfaces.h"
#include "platform/windows/server/module.h"
#include "platform/windows/server/registration.h"

using platform::windows::CreateDDDataModelObject;
using platform::windows::CreateKernelInformationObject;

// The module handle is recorded on attach for the module's later lookups, and per-thread attach
// and detach calls are turned off because nothing here handles them.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    platform::windows::SetModuleHandle(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

// The module reports itself in use while any ModuleReference is held, as each RefCount-based
// object and each IconPicture holds one.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return platform::windows::ModuleInUse() ? S_FALSE : S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID class_id, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (class_id == CLSID_KernelInformation) {
    return platform::windows::NewClassFactory(&CreateKernelInformationObject, iid, out);
  }
  if (class_id == CLSID_DDDataModel) {
    return platform::windows::NewClassFactory(&CreateDDDataModelObject, iid, out);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return platform::windows::RegisterServer();
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return platform::windows::UnregisterServer();
}
