// The Windows tests' entry: COM in an apartment on the test's thread, as a host uses it.

#include <gtest/gtest.h>

#include "platform/windows/tests/windows_test_support.h"

namespace platform::windows::testing {

std::wstring ComponentFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring ComponentDll() {
  return ComponentFolder() + L"\\ZAVQLT_R11530501.dll";
}

HMODULE ComponentModule() {
  static HMODULE module = LoadLibraryW(ComponentDll().c_str());
  return module;
}

}  // namespace platform::windows::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
