// A module with the four entry points that makes no class and refuses to register: a server of
// some other kind, as a host may be pointed at by mistake.

#include "platform/exports.h"

extern "C" {

__attribute__((visibility("default"))) platform::HResult DllCanUnloadNow() {
  return platform::kOk;
}

__attribute__((visibility("default"))) platform::HResult DllGetClassObject(const platform::Guid*,
                                                                           const platform::Guid*,
                                                                           void** out) {
  if (out == nullptr) return platform::kPointer;
  *out = nullptr;
  return platform::kClassNotAvailable;
}

__attribute__((visibility("default"))) platform::HResult DllRegisterServer() {
  return platform::kSelfRegClass;
}

__attribute__((visibility("default"))) platform::HResult DllUnregisterServer() {
  return platform::kSelfRegClass;
}

}  // extern "C"
