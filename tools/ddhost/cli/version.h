#pragma once

// `ddhost --version`: ddhost's own version and the identity of the component it loaded.

#include <string>
#include <string_view>

#include "tools/ddhost/host/component_source.h"

namespace ddhost {

// The project's version, as the build sets it ("1.4.188").
std::string_view DdhostVersion();

// The lines of `--version` after ddhost's own: the component's name, version and device as its
// KernelInformation gives them, and where it was loaded from.
std::string ShowComponentVersion(Component& component);

}  // namespace ddhost
