#pragma once

// How the component reaches the host's items, the same way in every engine: a new reference to
// an item, and another variable's current value read through the Kernel.

#include <string_view>

#include "host/host_classes.h"
#include "host/item_model.h"
#include "host/variant.h"

namespace host {

// A new reference to (name, kind).
ItemReferencePtr NewReference(HostClasses& classes, std::string_view name, ItemKind kind);

// Reads another variable's current value the way every routine does: a new reference to
// (name, variable), Kernel.GetVariable, Value. A variable the Kernel does not know reads as empty.
Variant CurrentValue(std::string_view name, Kernel& kernel, HostClasses& classes);

}  // namespace host
