#pragma once

// A module's resources as the stand-in keeps them: one section of the module file (".rsrc", the
// platform's name for it) holding a directory of resources, each known by type, number and
// language, and its bytes. A host reads it from the file without running the module's code; the
// module reads its own copy in memory.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kResourceSectionName = ".rsrc";

// The platform's standard resource types, by name; other types are named by the module.
inline constexpr std::string_view kIconGroupType = "GROUP_ICON";  // an icon file (.ico)
inline constexpr std::string_view kStringType = "STRING";         // UTF-8 text
inline constexpr std::string_view kVersionType = "VERSION";       // platform/version_info.h
inline constexpr std::string_view kTypeLibraryType = "TYPELIB";   // platform/type_library.h
inline constexpr std::uint16_t kLanguageNeutral = 0;

struct Resource {
  std::string type;
  std::uint16_t id = 0;
  std::uint16_t language = kLanguageNeutral;
  std::vector<std::uint8_t> data;
};

// A resource inside an encoded section; it views the section's bytes.
struct ResourceView {
  std::string_view type;
  std::uint16_t id = 0;
  std::uint16_t language = kLanguageNeutral;
  std::span<const std::uint8_t> data;
};

std::vector<std::uint8_t> EncodeResourceSection(std::span<const Resource> resources);
// The resources of an encoded section, in order. Throws PlatformError when it is malformed.
std::vector<ResourceView> DecodeResourceSection(std::span<const std::uint8_t> section);

// The resource of that type (exactly), number and language, or null.
const ResourceView* FindResource(std::span<const ResourceView> resources, std::string_view type,
                                 std::uint16_t id, std::uint16_t language);

}  // namespace platform
