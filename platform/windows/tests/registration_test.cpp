// The module's registry entries after regsvr32 (DDC_REGISTRATION=present) and after
// regsvr32 /u (DDC_REGISTRATION=absent). The Wine checks run these between the two.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/windows/com/com_text.h"
#include "platform/windows/tests/windows_test_support.h"

namespace platform::windows::testing {
namespace {

// Reads a string value under HKEY_CLASSES_ROOT, the default value when name is null. Any failure
// gives nullopt: a missing key or value, a value that is not REG_SZ, or data longer than the
// 1024-character buffer.
std::optional<std::wstring> ReadValue(const std::wstring& key, const wchar_t* name) {
  wchar_t data[1024];
  // RegGetValueW counts the buffer in bytes, not characters.
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(data);
}

// Any failure to open for reading, not only a missing key, counts as absent; the handle is closed
// at once because only the outcome of the open matters.
bool KeyExists(const std::wstring& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

// Ordinal and case-insensitive, so paths that differ only in case count as the same.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

constexpr const wchar_t* kKernelInformationClass = L"CLSID\\{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}";
constexpr const wchar_t* kDDDataModelClass = L"CLSID\\{27F63532-198F-4452-9ABF-B15D5682E9AF}";
constexpr const wchar_t* kLibrary = L"TypeLib\\{ABBFF3D6-6347-457B-81D4-251B01E9F85E}";
// Not a key but an expected value: the ProxyStubClsid32 data of the module's interface.
constexpr const wchar_t* kMarshaler = L"{00020424-0000-0000-C000-000000000046}";

// One value to check: its key under HKEY_CLASSES_ROOT, the value's name and its expected text.
struct Expected {
  std::wstring key;
  const wchar_t* name;  // null: the default value
  std::wstring data;    // "<dll>" and "<folder>" stand for the module's file and folder
};

// Checked in order while registered, and the first value that cannot be read stops the test. For
// each class the default value is its program id and InprocServer32 names the DLL with apartment
// threading; the program ids point back to the class ids, and the type library names the DLL under
// win64.
const Expected kEntries[] = {
    {kKernelInformationClass, nullptr, L"ZAVQLT_R11530501.KernelInformation"},
    {std::wstring(kKernelInformationClass) + L"\\InprocServer32", nullptr, L"<dll>"},
    {std::wstring(kKernelInformationClass) + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {std::wstring(kKernelInformationClass) + L"\\ProgID", nullptr,
     L"ZAVQLT_R11530501.KernelInformation"},
    {std::wstring(kKernelInformationClass) + L"\\TypeLib", nullptr,
     L"{ABBFF3D6-6347-457B-81D4-251B01E9F85E}"},
    {kDDDataModelClass, nullptr, L"ZAVQLT_R11530501.DDDataModel"},
    {std::wstring(kDDDataModelClass) + L"\\InprocServer32", nullptr, L"<dll>"},
    {std::wstring(kDDDataModelClass) + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {std::wstring(kDDDataModelClass) + L"\\ProgID", nullptr, L"ZAVQLT_R11530501.DDDataModel"},
    {L"ZAVQLT_R11530501.KernelInformation\\CLSID", nullptr,
     L"{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}"},
    {L"ZAVQLT_R11530501.DDDataModel\\CLSID", nullptr, L"{27F63532-198F-4452-9ABF-B15D5682E9AF}"},
    {L"Interface\\{490E25E9-BDF8-42A4-8939-2DE864467A4E}", nullptr, L"_KernelInformation"},
    {L"Interface\\{490E25E9-BDF8-42A4-8939-2DE864467A4E}\\ProxyStubClsid32", nullptr, kMarshaler},
    {L"Interface\\{5C29988D-F32B-453B-AD6C-46962F2D4449}", nullptr, L"_DDDataModel"},
    {L"Interface\\{5C29988D-F32B-453B-AD6C-46962F2D4449}\\TypeLib", L"Version", L"1.0"},
    {std::wstring(kLibrary) + L"\\1.0", nullptr, L"ZAVQLT_R11530501"},
    {std::wstring(kLibrary) + L"\\1.0\\409\\win64", nullptr, L"<dll>"},
    {std::wstring(kLibrary) + L"\\1.0\\FLAGS", nullptr, L"0"},
    {std::wstring(kLibrary) + L"\\1.0\\HELPDIR", nullptr, L"<folder>"},
};

// The keys that nothing but the module made: all gone after unregistration.
const wchar_t* const kOwnKeys[] = {
    kKernelInformationClass,
    kDDDataModelClass,
    L"ZAVQLT_R11530501.KernelInformation",
    L"ZAVQLT_R11530501.DDDataModel",
    L"Interface\\{490E25E9-BDF8-42A4-8939-2DE864467A4E}",
    L"Interface\\{5C29988D-F32B-453B-AD6C-46962F2D4449}",
    kLibrary,
};

// An unset variable reads as empty, which the test takes as a reason to skip.
std::string Expectation() {
  const char* state = std::getenv("DDC_REGISTRATION");
  return state != nullptr ? state : "";
}

// With DDC_REGISTRATION unset the test skips, and any value but present or absent fails. Present
// checks every entry of kEntries and that the host interfaces are not registered; absent checks
// that the module's own keys are gone while the shared roots remain.
TEST(Registration, EntriesArePresentOrAbsentAsExpected) {
  const std::string state = Expectation();
  // GTEST_SKIP also returns from the test body.
  if (state.empty()) GTEST_SKIP() << "run by the Wine checks around regsvr32";
  ASSERT_TRUE(state == "present" || state == "absent") << state;
  if (state == "present") {
    for (const Expected& entry : kEntries) {
      const auto value = ReadValue(entry.key, entry.name);
      ASSERT_TRUE(value.has_value()) << Narrow(entry.key);
      // The placeholders are compared as paths, ignoring case, against the DLL and folder beside
      // the test program; all other data must match exactly.
      if (entry.data == L"<dll>") {
        EXPECT_TRUE(SamePath(*value, ComponentDll()));
      } else if (entry.data == L"<folder>") {
        EXPECT_TRUE(SamePath(*value, ComponentFolder()));
      } else {
        EXPECT_EQ(*value, entry.data) << Narrow(entry.key);
      }
    }
    // The host interfaces belong to the host's library: the component does not enter them.
    EXPECT_FALSE(KeyExists(L"Interface\\{4D50156D-83C6-443F-9E64-EA9E2CF0CB36}"));
    EXPECT_FALSE(KeyExists(L"Interface\\{A2BFC9E3-753C-4753-9783-141CAB744611}"));
  } else {
    // EXPECT lets every key be checked in one run, each failure naming its key.
    for (const wchar_t* key : kOwnKeys) {
      EXPECT_FALSE(KeyExists(key)) << Narrow(key);
    }
    // The shared top-level keys stay.
    EXPECT_TRUE(KeyExists(L"CLSID"));
    EXPECT_TRUE(KeyExists(L"TypeLib"));
  }
}

}  // namespace
}  // namespace platform::windows::testing
