#pragma once

// The host's side of loading an in-process server module: load the file by path, resolve its four
// exports, get class objects, create objects, release them and unload the module when it allows.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/com_ptr.h"
#include "platform/exports.h"
#include "platform/platform_error.h"
#include "platform/unknown.h"

namespace platform {

class Module;

// One reference to a component object, seen through the host interface `Host`. It keeps the
// object and the module that made it alive; dropping it releases the object, then the module.
template <typename Host>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::shared_ptr<const Module> module, ComPtr<HostInterface<Host>> object)
      : module_(std::move(module)), object_(std::move(object)) {}

  Host& operator*() const { return object_->Get(); }
  Host* operator->() const { return &object_->Get(); }
  Host* get() const { return object_ ? &object_->Get() : nullptr; }
  explicit operator bool() const { return static_cast<bool>(object_); }

  // The object's IUnknown, to ask it for other interfaces.
  IUnknown* Unknown() const { return object_.get(); }

  void Reset() {
    object_.Reset();
    module_.reset();
  }

 private:
  std::shared_ptr<const Module> module_;  // declared first, so released after the object
  ComPtr<HostInterface<Host>> object_;
};

class Module : public std::enable_shared_from_this<Module> {
 public:
  // Loads the module file (the path is made absolute first) and resolves the four exports. A
  // file that cannot be loaded, or that lacks one of the exports, throws PlatformError.
  static std::shared_ptr<Module> Load(const std::filesystem::path& file);

  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  // Unloads the file when the module answers DllCanUnloadNow with kOk; otherwise leaves it
  // loaded for the rest of the process, since code of it is still in use.
  ~Module();

  const std::filesystem::path& File() const { return file_; }

  // The exports, called as they are.
  HResult CanUnloadNow() const;
  HResult GetClassObject(const Guid& clsid, const Guid& iid, void** out) const;
  HResult RegisterServer() const;
  HResult UnregisterServer() const;

  // Gets the class object of `clsid`, asks it for an object's interface `iid` into `*out`,
  // and releases the class object again.
  HResult CreateInstance(const Guid& clsid, const Guid& iid, void** out) const;

  // The same for a host interface; throws PlatformError with the module's code when it refuses.
  template <typename Host>
  ObjectRef<Host> Create(const Guid& clsid, const Guid& host_iid) const {
    void* raw = nullptr;
    const HResult result = CreateInstance(clsid, host_iid, &raw);
    if (Failed(result)) ThrowCreateFailed(clsid, host_iid, result);
    return ObjectRef<Host>(shared_from_this(), ComPtr<HostInterface<Host>>::AdoptRaw(raw));
  }

 private:
  struct Exports {
    DllCanUnloadNowFunction* can_unload_now = nullptr;
    DllGetClassObjectFunction* get_class_object = nullptr;
    DllRegisterServerFunction* register_server = nullptr;
    DllUnregisterServerFunction* unregister_server = nullptr;
  };

  Module(std::filesystem::path file, void* handle, const Exports& exports)
      : file_(std::move(file)), handle_(handle), exports_(exports) {}
  [[noreturn]] void ThrowCreateFailed(const Guid& clsid, const Guid& iid, HResult result) const;

  std::filesystem::path file_;
  void* handle_;
  Exports exports_;
};

}  // namespace platform
