#include "platform/class_factory.h"

#include <atomic>
#include <cstdint>
#include <new>

#include "platform/server_lifetime.h"
#include "platform/unknown.h"

namespace platform {
namespace {

// The class object of one class. Each request gets its own, and it counts as a live object of
// the module, so that a host holding one keeps the code it calls loaded.
class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(const ServerClass& cls) : class_(&cls) { server_lifetime::ObjectCreated(); }

  HResult QueryInterface(const Guid& iid, void** out) override {
    if (out == nullptr) return kPointer;
    if (iid != kIUnknownId && iid != kIClassFactoryId) {
      *out = nullptr;
      return kNoInterface;
    }
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return kOk;
  }

  std::uint32_t AddRef() override { return ++references_; }

  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HResult CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
    if (out == nullptr) return kPointer;
    *out = nullptr;
    if (outer != nullptr) return kNoAggregation;
    // Nothing may leave the module as an exception: the host reads codes only.
    try {
      return class_->create(*class_, iid, out);
    } catch (const std::bad_alloc&) {
      return kOutOfMemory;
    } catch (...) {
      return kFail;
    }
  }

  HResult LockServer(bool lock) override {
    if (lock) {
      server_lifetime::Lock();
      return kOk;
    }
    return server_lifetime::Unlock() ? kOk : kUnexpected;
  }

 private:
  ~ClassFactory() { server_lifetime::ObjectDestroyed(); }

  const ServerClass* class_;
  std::atomic<std::uint32_t> references_{0};
};

}  // namespace

const ServerClass* FindServerClass(std::span<const ServerClass> classes, const Guid& class_id) {
  for (const ServerClass& cls : classes) {
    if (cls.class_id == class_id) return &cls;
  }
  return nullptr;
}

HResult GetClassObject(std::span<const ServerClass> classes, const Guid* clsid, const Guid* iid,
                       void** out) {
  if (out == nullptr) return kPointer;
  *out = nullptr;
  if (clsid == nullptr || iid == nullptr) return kInvalidArgument;
  const ServerClass* cls = FindServerClass(classes, *clsid);
  if (cls == nullptr) return kClassNotAvailable;
  auto* factory = new (std::nothrow) ClassFactory(*cls);
  if (factory == nullptr) return kOutOfMemory;
  factory->AddRef();
  const HResult result = factory->QueryInterface(*iid, out);
  factory->Release();
  return result;
}

}  // namespace platform
