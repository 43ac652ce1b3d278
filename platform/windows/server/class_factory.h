#pragma once

#include <windows.h>

#include <objbase.h>

namespace platform::windows {

using CreateObject = HRESULT (*)(REFIID iid, void** out);

// A new class object (IClassFactory) for one class, as `iid`.
HRESULT NewClassFactory(CreateObject create, REFIID iid, void** out);

}  // namespace platform::windows
