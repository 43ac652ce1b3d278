/*
 * Loads a server module with dlopen and binds its four exports to typed function pointers, which
 * Module's methods then call directly. CreateInstance goes through the class factory, and
 * ThrowCreateFailed turns a refusal into a PlatformError naming the file, class and interface. The
 * destructor closes the handle only when the module says it may be unloaded.
 */
#include "platform/loader.h"

#include <dlfcn.h>

namespace platform {
namespace {

std::string LastLoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

template <typename Function>
Function* Resolve(void* handle, const char* name, const std::filesystem::path& file) {
  // Clears any earlier error, so that the text read after a failing dlsym belongs to this lookup.
  dlerror();
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    const std::string why = LastLoaderError();
    // The handle is closed here because no Module will own it. Load stops at the first missing
    // export.
    dlclose(handle);
    throw PlatformError(file.string() + ": no export " + name + " (" + why + ")",
                        kClassNotAvailable);
  }
  // The platform hands out exports as data pointers; the module defines them as functions.
  return reinterpret_cast<Function*>(symbol);
}

}  // namespace

std::shared_ptr<Module> Module::Load(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) throw PlatformError(file.string() + ": " + error.message());
  // RTLD_NOW binds every symbol at load time, so an unresolved dependency fails here instead of
  // later. RTLD_LOCAL keeps the module's symbols from resolving other modules' references.
  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw PlatformError("cannot load " + absolute.string() + ": " + LastLoaderError());
  Exports exports;
  exports.can_unload_now = Resolve<DllCanUnloadNowFunction>(handle, kDllCanUnloadNow, absolute);
  exports.get_class_object =
      Resolve<DllGetClassObjectFunction>(handle, kDllGetClassObject, absolute);
  exports.register_server =
      Resolve<DllRegisterServerFunction>(handle, kDllRegisterServer, absolute);
  exports.unregister_server =
      Resolve<DllUnregisterServerFunction>(handle, kDllUnregisterServer, absolute);
  return std::shared_ptr<Module>(new Module(std::move(absolute), handle, exports));
}

Module::~Module() {
  if (CanUnloadNow() == kOk) dlclose(handle_);
}

HResult Module::CanUnloadNow() const {
  return exports_.can_unload_now();
}

HResult Module::GetClassObject(const Guid& clsid, const Guid& iid, void** out) const {
  return exports_.get_class_object(&clsid, &iid, out);
}

HResult Module::RegisterServer() const {
  return exports_.register_server();
}

HResult Module::UnregisterServer() const {
  return exports_.unregister_server();
}

HResult Module::CreateInstance(const Guid& clsid, const Guid& iid, void** out) const {
  if (out == nullptr) return kPointer;
  *out = nullptr;
  void* raw = nullptr;
  const HResult result = GetClassObject(clsid, kIClassFactoryId, &raw);
  if (Failed(result)) return result;
  // The class object arrived with a reference held for the caller. Adopting it releases that
  // reference when factory leaves scope, after the instance has been made.
  const auto factory = ComPtr<IClassFactory>::AdoptRaw(raw);
  return factory->CreateInstance(nullptr, iid, out);
}

void Module::ThrowCreateFailed(const Guid& clsid, const Guid& iid, HResult result) const {
  throw PlatformError(file_.string() + ": class " + ToString(clsid) + " gave no interface " +
                          ToString(iid) + ": " + ResultText(result),
                      result);
}

}  // namespace platform
