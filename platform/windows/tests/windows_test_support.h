#pragma once

// What the Windows tests share: the component's DLL beside the test program, COM for the
// test's thread, and small helpers.

#include <windows.h>

#include <objbase.h>

#include <string>

#include "platform/windows/com/com_ref.h"
#include "platform/windows/server/interfaces.h"

namespace platform::windows::testing {

// The DLL's full path: it lies beside the test program.
std::wstring ComponentDll();
// Its folder, without a trailing separator.
std::wstring ComponentFolder();

// The DLL loaded for the test's lifetime.
HMODULE ComponentModule();

// Creates the class registered under `program_id` as `iid` (in-process, as a host does).
template <typename Interface>
ComRef<Interface> CreateByProgramId(const wchar_t* program_id, REFIID iid, HRESULT* result) {
  ComRef<Interface> object;
  CLSID class_id;
  *result = CLSIDFromProgID(program_id, &class_id);
  if (SUCCEEDED(*result)) {
    *result = CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, iid,
                               reinterpret_cast<void**>(object.Receive()));
  }
  return object;
}

}  // namespace platform::windows::testing
