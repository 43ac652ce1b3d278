#pragma once

// The stand-in registry kept in a file of the host's choosing. The file is text:
//
//   DDC-REGISTRY 1
//   [CLSID\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}\InprocServer32]
//   @="/opt/component/ZAVQLT_R11530501.so"
//   "ThreadingModel"="Apartment"
//
// a header line, then each key in brackets followed by its values, `@` naming the default value.
// In quoted texts a backslash, a double quote and any control character are written as `\\`,
// `\"` and `\xHH`. Blank lines are allowed between lines; nothing else is.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace platform {

// The file's text for `registry`.
std::string FormatRegistry(const Registry& registry);
// The registry in `text`; a malformed text throws PlatformError naming the line and the fault.
Registry ParseRegistry(std::string_view text);

// The most a registry file may hold; a registry of many servers takes a few hundred KiB.
inline constexpr std::size_t kMaxRegistryFileBytes = 4 * 1024 * 1024;

// The registry in the file; an empty registry when there is no such file. An unreadable or
// malformed file, one that is no regular file (a folder, a device, a pipe) or one larger than
// kMaxRegistryFileBytes throws PlatformError.
Registry LoadRegistryFile(const std::filesystem::path& file);
// Writes the registry whole or not at all: into a new file beside it, then renamed over it.
// Throws PlatformError when it cannot.
void SaveRegistryFile(const Registry& registry, const std::filesystem::path& file);

// The registry file that hosts share unless told otherwise, as the machine's one registry: the
// file that the environment variable DDC_REGISTRY names, when it is set and not empty; else
// `ddc/registry.reg` under $XDG_CONFIG_HOME (when absolute) or under $HOME/.config. Throws
// PlatformError when none of them is set.
std::filesystem::path DefaultRegistryFile();

}  // namespace platform
