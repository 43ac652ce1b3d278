#pragma once

#include <string>

namespace platform {

// The folder of the loaded module file that holds `address` (any code or data of the module), as
// an absolute path without a trailing separator ("/" for a module in the root folder). Empty when
// the platform cannot tell.
std::string ModuleFolderOf(const void* address);

// The path of that module file itself, or empty.
std::string ModuleFileOf(const void* address);

}  // namespace platform
