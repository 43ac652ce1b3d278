#pragma once

// The four entry points of an in-process server module, with C linkage, as a host resolves them
// by name after loading the module.

#include "platform/guid.h"
#include "platform/result.h"

namespace platform {

// kOk when no object, class object or lock of the module is alive, so that it may be unloaded;
// kFalse otherwise.
using DllCanUnloadNowFunction = HResult();
// Stores in `*out` the class object of `clsid` asked for as `iid` (usually IClassFactory).
using DllGetClassObjectFunction = HResult(const Guid* clsid, const Guid* iid, void** out);
// Enter and remove the module's classes, interfaces and type library in the registry that the
// host installed (platform/classes_root.h).
using DllRegisterServerFunction = HResult();
using DllUnregisterServerFunction = HResult();

inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

}  // namespace platform
