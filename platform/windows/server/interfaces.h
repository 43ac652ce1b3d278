#pragma once

// The interfaces and identifiers of the component's type library, as widl declares them.

#include <windows.h>

#include <objbase.h>
#include <ocidl.h>

#include "component.h"
#include "zav_hart_comps.h"
