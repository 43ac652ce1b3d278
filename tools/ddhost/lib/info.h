#pragma once

// `ddhost info`: what the component says about itself.

#include <string>

#include "tools/ddhost/lib/component_source.h"

namespace ddhost {

std::string ShowInfo(Component& component);

}  // namespace ddhost
