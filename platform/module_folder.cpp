#include "platform/module_folder.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::string ModuleFileOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
    return {};
  }
  // The loader reports the path the module was loaded by; a host that loaded it by a relative
  // path gets it resolved against the present folder, the best the platform can do.
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string() : file.lexically_normal().string();
}

std::string ModuleFolderOf(const void* address) {
  const std::string file = ModuleFileOf(address);
  if (file.empty()) return {};
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  return folder.string();
}

}  // namespace platform
