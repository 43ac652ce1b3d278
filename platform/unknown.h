#pragma once

// The object contract of the platform's in-process servers: every object answers QueryInterface,
// AddRef and Release, and lives exactly as long as someone holds a reference. Objects are never
// deleted through these interfaces, only released.

#include <cstdint>

#include "platform/guid.h"
#include "platform/result.h"

namespace platform {

class IUnknown {
 public:
  // On success stores an interface pointer of the type that `iid` names, with one reference
  // added; otherwise stores null. A null `out` gives kPointer.
  virtual HResult QueryInterface(const Guid& iid, void** out) = 0;
  // Both return the new count, for diagnostics only.
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The interface of a class object: it makes objects of one class and can keep the server loaded.
class IClassFactory : public IUnknown {
 public:
  virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
  virtual HResult LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// The form in which an object hands out a host interface: the object's IUnknown, through which
// the host reaches the interface's operations. QueryInterface with the host interface's
// identifier gives a HostInterface<Host>*.
template <typename Host>
class HostInterface : public IUnknown {
 public:
  virtual Host& Get() = 0;

 protected:
  ~HostInterface() = default;
};

}  // namespace platform
