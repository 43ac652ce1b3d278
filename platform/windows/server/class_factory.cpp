#include "platform/windows/server/class_factory.h"

#include <atomic>

#include "platform/windows/server/com_object.h"

namespace platform::windows {
namespace {

// Server locks belong to the module, whichever class object took them.
std::atomic<long> server_locks{0};

class ClassFactory final : public UnknownObject<ClassFactory, IClassFactory> {
 public:
  explicit ClassFactory(CreateObject create) : create_(create) {}

  void* Find(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return static_cast<IClassFactory*>(this);
    return nullptr;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return create_(iid, out);
  }
  // A lock keeps the module loaded; an unlock without a lock is refused rather than letting the
  // count go below zero.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      AddModuleReference();
      ++server_locks;
      return S_OK;
    }
    long held = server_locks.load();
    do {
      if (held == 0) return E_UNEXPECTED;
    } while (!server_locks.compare_exchange_weak(held, held - 1));
    ReleaseModuleReference();
    return S_OK;
  }

 private:
  CreateObject create_;
};

}  // namespace

HRESULT NewClassFactory(CreateObject create, REFIID iid, void** out) {
  return NewObject<ClassFactory>(iid, out, create);
}

}  // namespace platform::windows
