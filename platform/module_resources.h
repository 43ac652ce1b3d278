#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resource_section.h"
#include "platform/type_library.h"
#include "platform/version_info.h"

namespace platform {

// The resources of a module, as a host finds them: read from the module file's resource section
// or from the bytes of such a section. Lookups give nothing for a resource that is not there and
// throw PlatformError for one that is malformed.
class ModuleResources {
 public:
  // Reads the module file without loading it. Throws PlatformError.
  static ModuleResources Read(const std::filesystem::path& module_file);
  // Takes the bytes of an encoded section. Throws PlatformError.
  explicit ModuleResources(std::vector<std::uint8_t> section);

  ModuleResources(ModuleResources&&) = default;
  ModuleResources& operator=(ModuleResources&&) = default;

  const std::vector<ResourceView>& all() const { return resources_; }
  std::optional<std::span<const std::uint8_t>> Find(std::string_view type, std::uint16_t id,
                                                    std::uint16_t language) const;

  std::optional<std::string> String(std::uint16_t id, std::uint16_t language) const;
  std::optional<platform::TypeLibrary> TypeLib(std::uint16_t id = 1) const;
  std::optional<VersionInfo> Version(std::uint16_t language) const;
  // The icon file of an icon group.
  std::optional<std::span<const std::uint8_t>> IconGroup(std::uint16_t id,
                                                         std::uint16_t language) const;

 private:
  std::vector<std::uint8_t> section_;  // the bytes the views below look into
  std::vector<ResourceView> resources_;
};

}  // namespace platform
