/*
 * Builds the ordered, duplicate-free list of module paths to try: the module's file name beside
 * the executable, then the relative layout path, then the absolute built path.
 */
#include <algorithm>

#include "tools/ddhost/module/default_module.h"

namespace ddhost {

std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& executable_folder,
                                                    const std::filesystem::path& from_executable,
                                                    const std::filesystem::path& absolute_file) {
  std::vector<std::filesystem::path> candidates;
  const auto add = [&candidates](const std::filesystem::path& file) {
    // Normalising before the duplicate check makes "bin/../lib/m.so" and "lib/m.so" one entry.
    const std::filesystem::path normal = file.lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) {
      candidates.push_back(normal);
    }
  };
  // Without an executable folder, no relative candidate is formed.
  if (!executable_folder.empty() && !from_executable.empty()) {
    add(executable_folder / from_executable.filename());
    add(executable_folder / from_executable);
  }
  if (!absolute_file.empty()) add(absolute_file);
  return candidates;
}

}  // namespace ddhost
