/*
 * Keeps the module's handle and a process-wide count of live things that belong to it, and derives
 * the module's file path and folder from that handle. SetModuleHandle must run before ModuleFile
 * or ModuleFolder, because with a null handle GetModuleFileNameW reports the calling process's
 * executable instead.
 */
#include "platform/windows/server/module.h"

#include <atomic>

namespace platform::windows {
namespace {

HMODULE module_handle = nullptr;
// Atomic, so that increments and decrements made on different threads are not lost.
std::atomic<long> references{0};

}  // namespace

HMODULE ModuleHandle() {
  return module_handle;
}

void SetModuleHandle(HMODULE module) {
  module_handle = module;
}

std::wstring ModuleFile() {
  std::wstring path(MAX_PATH, L'\0');
  // When the path is truncated, GetModuleFileNameW returns the full buffer size. The loop
  // therefore doubles the buffer (260, 520, ...) until the length comes back smaller than the
  // buffer.
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(module_handle, path.data(), static_cast<DWORD>(path.size()));
    // Zero means the call failed, and the caller gets an empty path.
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ModuleFolder() {
  std::wstring file = ModuleFile();
  const auto separator = file.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {};
  // A module in a drive's root keeps its separator ("C:\"), as the root has no other name.
  if (separator == 2 && file[1] == L':') return file.substr(0, 3);
  // For example, C:\dir\x.dll gives C:\dir, and a path without any separator gives empty text.
  return file.substr(0, separator);
}

void AddModuleReference() {
  ++references;
}

void ReleaseModuleReference() {
  --references;
}

bool ModuleInUse() {
  return references.load() > 0;
}

}  // namespace platform::windows
