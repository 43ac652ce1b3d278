/*
 * Builds a list of string values under HKEY_CLASSES_ROOT for the module's two COM classes, their
 * interfaces and its type library, then writes that list or removes it. ServerEntries is the
 * single source for both directions, so registration and unregistration touch the same keys and
 * values. Write creates each key as needed and sets one REG_SZ value. Remove deletes each value,
 * then walks the keys deepest first and deletes those left empty. A failed write removes
 * everything the list names before returning SELFREG_E_CLASS.
 */
#include "platform/windows/server/registration.h"

#include <windows.h>

#include <olectl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/component_identity.h"
#include "platform/windows/com/com_text.h"
#include "platform/windows/server/module.h"

namespace platform::windows {
namespace {

namespace id = frame::identity;

// One registry value: its key path relative to HKEY_CLASSES_ROOT, the value name, and its string
// data.
struct Entry {
  std::wstring key;
  std::wstring name;  // empty: the key's default value
  std::wstring data;
};

// The platform's proxy for interfaces described by a type library.
constexpr const wchar_t* kTypeLibraryMarshaler = L"{00020424-0000-0000-C000-000000000046}";
constexpr const wchar_t* kApartment = L"Apartment";

std::wstring W(std::string_view text) {
  return Widen(text);
}

std::vector<Entry> ServerEntries() {
  const std::wstring file = ModuleFile();
  const std::wstring library_id = W(id::kTypeLibraryId);
  // For example, major version 1 and minor version 0 give "1.0", which is the TypeLib key's
  // version subkey.
  const std::wstring library_version = std::to_wstring(id::kTypeLibraryMajorVersion) + L"." +
                                       std::to_wstring(id::kTypeLibraryMinorVersion);
  // The locale is written in hexadecimal without leading zeros, as the locale subkey under the
  // version key; locale 0 gives "0".
  wchar_t locale[8];
  swprintf(locale, 8, L"%x", static_cast<unsigned>(id::kTypeLibraryLocale));

  std::vector<Entry> entries;
  const auto add = [&](std::wstring key, std::wstring name, std::wstring data) {
    entries.push_back({std::move(key), std::move(name), std::move(data)});
  };
  struct Class {
    std::string_view class_id, prog_id, interface_name, interface_id;
  };
  const Class classes[] = {
      {id::kKernelInformationClassId, id::kKernelInformationProgId,
       id::kKernelInformationInterfaceName, id::kKernelInformationInterfaceId},
      {id::kDDDataModelClassId, id::kDDDataModelProgId, id::kDDDataModelInterfaceName,
       id::kDDDataModelInterfaceId},
  };
  // For each class, the CLSID key names the program id, and InprocServer32 points at this module's
  // file with apartment threading. The program id key points back to the class id, so a lookup
  // works from either side.
  for (const Class& c : classes) {
    const std::wstring key = L"CLSID\\" + W(c.class_id);
    add(key, L"", W(c.prog_id));
    add(key + L"\\InprocServer32", L"", file);
    add(key + L"\\InprocServer32", L"ThreadingModel", kApartment);
    add(key + L"\\ProgID", L"", W(c.prog_id));
    add(key + L"\\TypeLib", L"", library_id);
    add(W(c.prog_id), L"", W(c.prog_id));
    add(W(c.prog_id) + L"\\CLSID", L"", W(c.class_id));
  }
  // Each interface is marshaled by the type-library marshaler, which finds the interface's
  // description through the TypeLib key and its Version value written here.
  for (const Class& c : classes) {
    const std::wstring key = L"Interface\\" + W(c.interface_id);
    add(key, L"", W(c.interface_name));
    add(key + L"\\ProxyStubClsid", L"", kTypeLibraryMarshaler);
    add(key + L"\\ProxyStubClsid32", L"", kTypeLibraryMarshaler);
    add(key + L"\\TypeLib", L"", library_id);
    add(key + L"\\TypeLib", L"Version", library_version);
  }
  // For example, TypeLib\<library id>\1.0. This one key holds the name, the file, the flags and
  // the help folder.
  const std::wstring library = L"TypeLib\\" + library_id + L"\\" + library_version;
  add(library, L"", W(id::kLibraryName));
  // A 64-bit module's library is entered under the platform's "win64".
  add(library + L"\\" + locale + L"\\win64", L"", file);
  // FLAGS 0 sets none of the library flags.
  add(library + L"\\FLAGS", L"", L"0");
  add(library + L"\\HELPDIR", L"", ModuleFolder());
  return entries;
}

bool Write(const Entry& entry) {
  HKEY key = nullptr;
  // RegCreateKeyExW opens the key if it exists and otherwise creates it along with any missing
  // parents. Only KEY_SET_VALUE is requested, which is all a single value write needs.
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, entry.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // REG_SZ sizes are in bytes and include the terminating null: "1.0" gives (3 + 1) * 2 = 8.
  const auto bytes = static_cast<DWORD>((entry.data.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetValueExW(key, entry.name.empty() ? nullptr : entry.name.c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(entry.data.c_str()), bytes);
  // The key is closed on both success and failure before the status is reported.
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// Returns false when the key cannot be opened, for example when it is already gone, so Remove does
// not try to delete it.
bool IsEmpty(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD subkeys = 0;
  DWORD values = 0;
  const LSTATUS status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr,
                                          nullptr, &values, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

// The entries' keys and every key above them but the top-level ones, deepest first.
std::vector<std::wstring> KeysDeepestFirst(const std::vector<Entry>& entries) {
  std::vector<std::wstring> keys;
  for (const Entry& entry : entries) {
    std::wstring key = entry.key;
    for (;;) {
      // A linear search keeps each key only once, in the order it was first seen.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
      const auto separator = key.rfind(L'\\');
      if (separator == std::wstring::npos) break;
      // Trace: CLSID\{c}\InprocServer32 adds itself, then CLSID\{c}, then stops at CLSID. A
      // program id key has no separator, so it is listed as it stands and removed when empty.
      key.resize(separator);
      // The top-level keys that every server shares stay.
      if (key == L"CLSID" || key == L"Interface" || key == L"TypeLib") break;
    }
  }
  // The sort puts the keys with the most separators first, so a child is always deleted before its
  // parent, because RegDeleteKeyW deletes only keys without subkeys. stable_sort keeps first-seen
  // order among keys of equal depth.
  std::stable_sort(keys.begin(), keys.end(), [](const std::wstring& a, const std::wstring& b) {
    return std::count(a.begin(), a.end(), L'\\') > std::count(b.begin(), b.end(), L'\\');
  });
  return keys;
}

void Remove(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    // The return code is ignored, so a value that is already missing does not stop the removal of
    // the rest. The data is not compared: each named value is deleted whatever it holds.
    RegDeleteKeyValueW(HKEY_CLASSES_ROOT, entry.key.c_str(),
                       entry.name.empty() ? nullptr : entry.name.c_str());
  }
  for (const std::wstring& key : KeysDeepestFirst(entries)) {
    // Only empty keys are deleted, so a key that still holds values or subkeys from elsewhere
    // stays.
    if (IsEmpty(key)) RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
  }
}

}  // namespace

HRESULT RegisterServer() {
  try {
    const std::vector<Entry> entries = ServerEntries();
    for (const Entry& entry : entries) {
      if (!Write(entry)) {
        // Removes the whole list, including entries that were never written; their deletions
        // simply fail.
        Remove(entries);
        return SELFREG_E_CLASS;
      }
    }
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

HRESULT UnregisterServer() {
  try {
    // Rebuilds the same list from the current module, so the same keys and value names are
    // addressed as at registration.
    Remove(ServerEntries());
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // namespace platform::windows
