#pragma once

// `ddhost info`, `register` and `unregister`: what the component says about itself, its module's
// version block, and where the registry says its classes are.

#include <optional>
#include <string>

#include "tools/ddhost/host/component_source.h"

namespace ddhost {

std::string ShowInfo(Component& component);

// One line per class of the module: program id, class id and what the registry holds for it.
std::string ShowRegistration(const RegistrationState& state);

// The outcome of `register` (`registering`) or `unregister`, from the registration state before
// and after.
std::string ShowRegistrationChange(const RegistrationState& before, const RegistrationState& after,
                                   bool registering);

}  // namespace ddhost
