#pragma once

// The host's side of registration: entering a module in the registry file the host keeps, and
// finding a server again by its program id.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/guid.h"
#include "platform/registry.h"

namespace platform {

// Where the registry says the server of a program id lies.
struct ServerLocation {
  Guid class_id;
  std::filesystem::path module_file;
  std::string threading_model;
};

// Follows the program id to its class and the class to its module file; nothing when any link
// is missing or malformed.
std::optional<ServerLocation> FindServer(const Registry& registry, std::string_view prog_id);
// The same in the registry kept in `registry_file` (a missing file holds nothing). Throws
// PlatformError for a file that cannot be read or is malformed.
std::optional<ServerLocation> FindServerInFile(const std::filesystem::path& registry_file,
                                               std::string_view prog_id);

// Loads the module file, installs the registry kept in `registry_file` (a missing file counts as
// empty) around its DllRegisterServer, and saves the registry. Throws PlatformError, with the
// module's code when it refuses; the file is then left as it was.
void RegisterModule(const std::filesystem::path& module_file,
                    const std::filesystem::path& registry_file);
// The same for DllUnregisterServer.
void UnregisterModule(const std::filesystem::path& module_file,
                      const std::filesystem::path& registry_file);

}  // namespace platform
