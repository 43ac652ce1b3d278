#pragma once

#include "platform/type_library.h"

namespace platform::server {

// The component's type library: its two classes, their default interfaces, and the host's
// interfaces they implement, imported from the host's library.
TypeLibrary ComponentTypeLibrary();

}  // namespace platform::server
