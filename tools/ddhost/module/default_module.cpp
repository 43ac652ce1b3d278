// The layout a ddhost program looks in, set by the build for each program that links this file:
// DDHOST_MODULE_FROM_EXECUTABLE, the module's path relative to the program's folder, and for the
// programs of a build tree DDHOST_BUILT_MODULE_FILE, the absolute path of the module it built.

#include <system_error>

#include "tools/ddhost/module/default_module.h"

namespace ddhost {
namespace {

constexpr const char* kModuleFromExecutable = DDHOST_MODULE_FROM_EXECUTABLE;
#ifdef DDHOST_BUILT_MODULE_FILE
constexpr const char* kBuiltModuleFile = DDHOST_BUILT_MODULE_FILE;
#else
constexpr const char* kBuiltModuleFile = "";
#endif

std::filesystem::path RunningExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> DefaultModuleCandidates() {
  return ModuleCandidates(RunningExecutableFolder(), kModuleFromExecutable, kBuiltModuleFile);
}

}  // namespace ddhost
