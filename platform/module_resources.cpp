/*
 * Finds resources in a module's resource section by type, id and language. It decodes the kinds a
 * host needs: strings, type libraries, version information and icon groups. The section's bytes
 * stay in the object, and the decoded list holds views into them.
 */
#include "platform/module_resources.h"

#include "platform/elf_section.h"

namespace platform {

ModuleResources ModuleResources::Read(const std::filesystem::path& module_file) {
  return ModuleResources(ReadModuleSection(module_file, kResourceSectionName));
}

// section_ is declared first and so initialised before resources_, whose views point into its
// buffer. Moving the object moves that buffer without relocating it.
ModuleResources::ModuleResources(std::vector<std::uint8_t> section)
    : section_(std::move(section)), resources_(DecodeResourceSection(section_)) {}

std::optional<std::span<const std::uint8_t>> ModuleResources::Find(std::string_view type,
                                                                   std::uint16_t id,
                                                                   std::uint16_t language) const {
  const ResourceView* resource = FindResource(resources_, type, id, language);
  if (resource == nullptr) return std::nullopt;
  return resource->data;
}

std::optional<std::string> ModuleResources::String(std::uint16_t id, std::uint16_t language) const {
  const auto data = Find(kStringType, id, language);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

std::optional<TypeLibrary> ModuleResources::TypeLib(std::uint16_t id) const {
  // Type libraries are looked up only under the neutral language.
  const auto data = Find(kTypeLibraryType, id, kLanguageNeutral);
  if (!data) return std::nullopt;
  return DecodeTypeLibrary(*data);
}

std::optional<VersionInfo> ModuleResources::Version(std::uint16_t language) const {
  // Version information is always looked up under id 1.
  const auto data = Find(kVersionType, 1, language);
  if (!data) return std::nullopt;
  return DecodeVersionInfo(*data);
}

std::optional<std::span<const std::uint8_t>> ModuleResources::IconGroup(
    std::uint16_t id, std::uint16_t language) const {
  return Find(kIconGroupType, id, language);
}

}  // namespace platform
