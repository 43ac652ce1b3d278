#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/server_class.h"
#include "platform/server_lifetime.h"
#include "platform/unknown.h"

namespace platform {

// A component object as the server hands it out: `Impl`, the component's implementation of the
// host interface `Host`, inside the object contract. It lives while it is referenced and keeps
// the module loaded while it lives.
template <typename Host, typename Impl>
class ServerObject final : public HostInterface<Host> {
 public:
  // The `create` of a ServerClass: a new object with `args`, asked for `iid`. May throw; the
  // class object turns that into a code.
  template <typename... Args>
  static HResult Create(const ServerClass& cls, const Guid& iid, void** out, Args&&... args) {
    *out = nullptr;
    auto* object = new ServerObject(cls, std::forward<Args>(args)...);
    object->AddRef();
    const HResult result = object->QueryInterface(iid, out);
    object->Release();
    return result;
  }

  HResult QueryInterface(const Guid& iid, void** out) override {
    if (out == nullptr) return kPointer;
    if (iid == kIUnknownId || iid == class_->default_interface_id) {
      // The default interface has no operations of its own beyond the object contract.
      *out = static_cast<IUnknown*>(this);
    } else if (iid == class_->host_interface_id) {
      *out = static_cast<HostInterface<Host>*>(this);
    } else {
      *out = nullptr;
      return kNoInterface;
    }
    AddRef();
    return kOk;
  }

  std::uint32_t AddRef() override { return ++references_; }

  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  Host& Get() override { return impl_; }

 private:
  template <typename... Args>
  explicit ServerObject(const ServerClass& cls, Args&&... args)
      : class_(&cls), impl_(std::forward<Args>(args)...) {
    server_lifetime::ObjectCreated();
  }
  ~ServerObject() { server_lifetime::ObjectDestroyed(); }

  const ServerClass* class_;
  std::atomic<std::uint32_t> references_{0};
  Impl impl_;
};

}  // namespace platform
