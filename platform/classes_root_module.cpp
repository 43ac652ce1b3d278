/*
 * Finds the host's export by name among the process's global symbols and calls it; gives null when
 * no such symbol is loaded.
 */
#include <dlfcn.h>

#include "platform/classes_root.h"

namespace platform {

IRegistry* FindClassesRoot() {
  using Function = IRegistry*();
  void* symbol = dlsym(RTLD_DEFAULT, kClassesRootFunction);
  if (symbol == nullptr) return nullptr;
  return reinterpret_cast<Function*>(symbol)();
}

}  // namespace platform
