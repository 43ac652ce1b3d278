#include "tools/ddhost/module/default_module.h"

#include <algorithm>
#include <system_error>

namespace ddhost {
namespace {

// Set by the build: the module file it made and the folder it put ddhost in.
constexpr const char* kBuiltModuleFile = DDHOST_BUILT_MODULE_FILE;
constexpr const char* kBuiltExecutableFolder = DDHOST_BUILT_EXECUTABLE_FOLDER;

std::filesystem::path RunningExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> DefaultModuleCandidates() {
  const std::filesystem::path built_module(kBuiltModuleFile);
  std::vector<std::filesystem::path> candidates;
  const auto add = [&candidates](const std::filesystem::path& file) {
    const std::filesystem::path normal = file.lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) {
      candidates.push_back(normal);
    }
  };
  if (const std::filesystem::path folder = RunningExecutableFolder(); !folder.empty()) {
    add(folder / built_module.filename());
    add(folder / built_module.lexically_relative(kBuiltExecutableFolder));
  }
  add(built_module);
  return candidates;
}

}  // namespace ddhost
