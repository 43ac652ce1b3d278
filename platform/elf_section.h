#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of the section `name` of a module file of this platform (ELF, either class, the
// machine's byte order). Throws PlatformError for a file that cannot be read, is not such a
// module, is malformed, or has no such section.
std::vector<std::uint8_t> ReadModuleSection(const std::filesystem::path& file,
                                            std::string_view name);
// The same for the file's bytes.
std::vector<std::uint8_t> FindModuleSection(std::span<const std::uint8_t> image,
                                            std::string_view name);

}  // namespace platform
