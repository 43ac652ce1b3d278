#pragma once

// A module's version block as the stand-in keeps it in its VERSION resource: the fixed part
// (numeric versions, flags, operating system, file type) and the string entries of one language
// and code page, in order. An entry may be present with an empty text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The platform's values for the fixed part.
inline constexpr std::uint32_t kVersionOsWindows32 = 0x00000004;
inline constexpr std::uint32_t kVersionFileTypeDll = 0x00000002;

struct VersionInfo {
  std::array<std::uint16_t, 4> file_version{};
  std::array<std::uint16_t, 4> product_version{};
  std::uint32_t file_flags_mask = 0;
  std::uint32_t file_flags = 0;
  std::uint32_t file_os = 0;
  std::uint32_t file_type = 0;
  std::uint32_t file_subtype = 0;
  std::uint16_t language = 0;
  std::uint16_t code_page = 0;
  std::vector<std::pair<std::string, std::string>> strings;
  friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
};

std::vector<std::uint8_t> EncodeVersionInfo(const VersionInfo& info);
// Throws PlatformError for bytes that are not an encoded version block.
VersionInfo DecodeVersionInfo(std::span<const std::uint8_t> bytes);

}  // namespace platform
