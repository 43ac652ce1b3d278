#pragma once

// The collection that GetCompilerAttrs hands out, as a late-bound object of the platform's
// collection shape: Count, and Item(position) with positions from 1.

#include <windows.h>

#include <oaidl.h>

#include "host/generic_collection.h"

namespace platform::windows {

// A new object with one reference for the caller.
IDispatch* NewCompilerAttributes(const host::GenericCollection& collection);

}  // namespace platform::windows
