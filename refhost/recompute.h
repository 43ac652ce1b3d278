#pragma once

// Asking the component again for an item whose attributes depend on values that changed. The
// component adds a command's transactions and a variable's enumeration entries to what the item
// already holds; this host empties those first, so a new computation shows only what holds now.

#include <string_view>
#include <vector>

#include "host/item_model.h"
#include "refhost/model.h"

namespace refhost {

// Empties what the component only ever adds to, then computes the item. False when no item of
// that kind and name is registered.
bool Recompute(Model& model, host::ItemKind kind, std::string_view name);
void Recompute(Model& model, const host::ItemPtr& item);

// The item, computed first if the host has never asked for it.
host::ItemPtr Computed(Model& model, host::ItemKind kind, std::string_view name);

// The item computed anew from the values now, as a host that had just started would compute it:
// what a host shows after any value may have changed (a unit, a display format, an entry, the
// read-only and validity marks). Null when no item of that kind and name is registered.
host::ItemPtr Current(Model& model, host::ItemKind kind, std::string_view name);

// The parameter numbers an index variable can take: the index values of its type, computed first
// if the host has never asked for the variable. Empty for a name that is no index variable.
std::vector<host::Variant> IndexValues(Model& model, std::string_view variable);

}  // namespace refhost
