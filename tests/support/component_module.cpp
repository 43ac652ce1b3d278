#include "support/component_module.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace testing_support {

std::shared_ptr<platform::Module> ComponentModule() {
  static const std::shared_ptr<platform::Module> module =
      platform::Module::Load(ComponentModuleFile());
  return module;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::vector<std::uint8_t> SourceFile(const std::filesystem::path& relative) {
  return FileBytes(std::filesystem::path(DDC_TEST_DATA_DIR).parent_path().parent_path() / relative);
}

TemporaryFolder::TemporaryFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("ddc-test-" + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
