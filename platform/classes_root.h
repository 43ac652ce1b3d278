#pragma once

// Where a server's self-registration finds the registry. A host process offers its registry
// through one C function, DdcPlatformClassesRoot, which a loaded module looks up by name at the
// moment it registers; the module links nothing of the host and reads no file. The host decides
// which registry that is (and in which file it is kept) by installing it around the call.

#include "platform/registry.h"

// The host's side, exported by the host process (see platform/CMakeLists.txt): the registry
// installed now, or null.
extern "C" platform::IRegistry* DdcPlatformClassesRoot();

namespace platform {

inline constexpr const char* kClassesRootFunction = "DdcPlatformClassesRoot";

// The host's side: makes `registry` the one that servers register into while this object lives.
// Scopes nest; the innermost wins.
class ClassesRootScope {
 public:
  explicit ClassesRootScope(IRegistry& registry);
  ~ClassesRootScope();
  ClassesRootScope(const ClassesRootScope&) = delete;
  ClassesRootScope& operator=(const ClassesRootScope&) = delete;

 private:
  IRegistry* previous_;
};

// The module's side: the registry the host process offers now, or null when it offers none.
IRegistry* FindClassesRoot();

}  // namespace platform
