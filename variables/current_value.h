#pragma once

#include <string_view>

#include "host/host_classes.h"
#include "host/item_model.h"
#include "host/variant.h"

namespace variables {

// Reads another variable's current value the way every routine does: a new reference to
// (name, variable), Kernel.GetVariable, Value. A variable the Kernel does not know reads as empty.
host::Variant CurrentValue(std::string_view name, host::Kernel& kernel, host::HostClasses& classes);

// A new reference to (name, kind).
host::ItemReferencePtr NewReference(host::HostClasses& classes, std::string_view name,
                                    host::ItemKind kind);

}  // namespace variables
