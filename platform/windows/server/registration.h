#pragma once

// What the module enters in the registry so that hosts find it: its two classes (in-process
// server, apartment threading, program identifier, type library), their program identifiers,
// its own two interfaces and its type library; and the removal of exactly that.

#include <windows.h>

#include <objbase.h>

namespace platform::windows {

// SELFREG_E_CLASS when an entry cannot be written; what was written is removed again.
HRESULT RegisterServer();
// Removes every value written by RegisterServer, then each key it made that is left empty.
HRESULT UnregisterServer();

}  // namespace platform::windows
