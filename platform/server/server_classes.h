#pragma once

#include <span>

#include "platform/server_class.h"

namespace platform::server {

// The component's creatable classes, KernelInformation and DDDataModel, as the module's class
// objects make them.
std::span<const ServerClass> ComponentClasses();

// The module file this code was loaded from (absolute), or empty.
std::string OwnModuleFile();

}  // namespace platform::server
