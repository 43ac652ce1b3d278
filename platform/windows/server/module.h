#pragma once

// The loaded module: its handle, its file and folder, and the count of everything of it that is
// alive (objects, class objects, pictures, server locks), which decides whether it may unload.

#include <windows.h>

#include <string>

namespace platform::windows {

HMODULE ModuleHandle();
void SetModuleHandle(HMODULE module);

// The module file's full path, and its folder without a trailing separator.
std::wstring ModuleFile();
std::wstring ModuleFolder();

void AddModuleReference();
void ReleaseModuleReference();
bool ModuleInUse();

// Held by every object of the module for as long as it lives.
class ModuleReference {
 public:
  ModuleReference() { AddModuleReference(); }
  ModuleReference(const ModuleReference&) : ModuleReference() {}
  ModuleReference& operator=(const ModuleReference&) = default;
  ~ModuleReference() { ReleaseModuleReference(); }
};

}  // namespace platform::windows
