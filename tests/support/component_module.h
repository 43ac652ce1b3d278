#pragma once

// The built component module and the files it was made from, for tests that load it the way a
// host does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/loader.h"

namespace testing_support {

inline const std::filesystem::path& ComponentModuleFile() {
  static const std::filesystem::path file = DDC_MODULE_FILE;
  return file;
}

// The module, loaded once for the whole run.
std::shared_ptr<platform::Module> ComponentModule();

// The bytes of a file.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file);
// The bytes of a file of the source tree, by its path from the repository's root.
std::vector<std::uint8_t> SourceFile(const std::filesystem::path& relative);

// A fresh, empty folder under the system's temporary folder, removed again when dropped.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
