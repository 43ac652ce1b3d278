#include "platform/windows/server/class_factory.h"

#include <atomic>

#include "platform/windows/server/com_object.h"

namespace platform::windows {
namespace {

// Server locks belong to the module, whichever class object took them.
std::atomic<long> server_locks{0};

class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(CreateObject create) : create_(create) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.Add(); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = references_.Release();
    if (left == 0) delete this;
    return left;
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
  ~ClassFactory() = default;

  RefCount references_;
  CreateObject create_;
};

}  // namespace

HRESULT NewClassFactory(CreateObject create, REFIID iid, void** out) {
  return Guarded([&] {
    auto* factory = new ClassFactory(create);
    const HRESULT result = factory->QueryInterface(iid, out);
    factory->Release();
    return result;
  });
}

}  // namespace platform::windows
