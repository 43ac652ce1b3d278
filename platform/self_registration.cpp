/*
 * Builds the list of registry values that register a server's classes, its own interfaces and its
 * type library, then writes or removes that list through IRegistry. ServerEntries depends only on
 * its arguments, so removal can rebuild the list rather than read the registry. WriteEntries sets
 * values in list order. RemoveEntries deletes each value, then tries each implied key from deepest
 * up, and a key goes only if it is empty.
 */
#include "platform/self_registration.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace platform {
namespace {

// Hexadecimal without padding: major 1, minor 10 gives "1.a".
std::string VersionKey(std::uint16_t major, std::uint16_t minor) {
  // The platform writes type library versions in hexadecimal.
  char text[16];
  std::snprintf(text, sizeof text, "%x.%x", static_cast<unsigned>(major),
                static_cast<unsigned>(minor));
  return text;
}

// Lower-case hexadecimal, so a locale of 255 gives "ff".
std::string LocaleKey(std::uint32_t locale) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(locale));
  return text;
}

// Counts separators: "CLSID" is 0 and "CLSID\{X}\ProgID" is 2.
std::size_t Depth(std::string_view key) {
  return std::count(key.begin(), key.end(), '\\');
}

}  // namespace

std::vector<RegistryEntry> ServerEntries(std::span<const ServerClass> classes,
                                         const TypeLibrary& library, std::string_view module_file) {
  const std::string library_id = ToString(library.id);
  const std::string version = VersionKey(library.major_version, library.minor_version);
  const std::string file(module_file);
  std::vector<RegistryEntry> entries;
  const auto add = [&](std::string key, std::string name, std::string data) {
    entries.push_back({std::move(key), std::move(name), std::move(data)});
  };
  for (const ServerClass& cls : classes) {
    const std::string key = "CLSID\\" + ToString(cls.class_id);
    const std::string prog_id(cls.prog_id);
    add(key, "", prog_id);
    add(key + "\\InprocServer32", "", file);
    add(key + "\\InprocServer32", "ThreadingModel", std::string(kApartmentThreading));
    add(key + "\\ProgID", "", prog_id);
    add(key + "\\TypeLib", "", library_id);
    add(prog_id, "", prog_id);
    add(prog_id + "\\CLSID", "", ToString(cls.class_id));
  }
  for (const InterfaceDescription& described : library.interfaces) {
    if (!described.defined_in.empty()) continue;  // registered by the library that defines it
    const std::string key = "Interface\\" + ToString(described.id);
    add(key, "", described.name);
    add(key + "\\ProxyStubClsid", "", std::string(kTypeLibraryMarshaler));
    add(key + "\\ProxyStubClsid32", "", std::string(kTypeLibraryMarshaler));
    add(key + "\\TypeLib", "", library_id);
    add(key + "\\TypeLib", "Version", version);
  }
  const std::string library_key = "TypeLib\\" + library_id + "\\" + version;
  add(library_key, "", library.name);
  add(library_key + "\\" + LocaleKey(library.locale) + "\\win32", "", file);
  add(library_key + "\\FLAGS", "", "0");
  // An empty module_file, as when unregistering, gives an empty folder here; removal goes by key
  // and name only, so the data does not matter.
  add(library_key + "\\HELPDIR", "", std::filesystem::path(file).parent_path().string());
  return entries;
}

HResult WriteEntries(IRegistry& registry, std::span<const RegistryEntry> entries) {
  for (const RegistryEntry& entry : entries) {
    const HResult result = registry.SetValue(entry.key, entry.name, entry.data);
    if (Failed(result)) return result;
  }
  return kOk;
}

HResult RemoveEntries(IRegistry& registry, std::span<const RegistryEntry> entries) {
  // The keys the entries created: their own and those between them and a top-level key. A
  // top-level key is the entries' own only when an entry names it.
  std::set<std::string, RegistryNameLess> created;
  for (const RegistryEntry& entry : entries) {
    // The first refused delete stops the removal at once, and later values and every key stay.
    const HResult result = registry.DeleteValue(entry.key, entry.name);
    if (Failed(result)) return result;
    created.insert(entry.key);
    // Walks back over the separators: TypeLib\{L}\1.0\0\win32 adds TypeLib\{L}\1.0\0,
    // TypeLib\{L}\1.0 and TypeLib\{L}, then stops at depth 0. The check end > 0 keeps end - 1 from
    // wrapping.
    for (std::size_t end = entry.key.rfind('\\'); end != std::string::npos && end > 0;
         end = entry.key.rfind('\\', end - 1)) {
      const std::string above = entry.key.substr(0, end);
      if (Depth(above) == 0) break;
      created.insert(above);
    }
  }
  // The set has already merged keys that differ only in case. Sorting by depth puts every child
  // before its parent, so a parent is tested for emptiness only once its subkeys are gone.
  std::vector<std::string> deepest_first(created.begin(), created.end());
  std::stable_sort(deepest_first.begin(), deepest_first.end(),
                   [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
  for (const std::string& key : deepest_first) {
    const HResult result = registry.DeleteKeyIfEmpty(key);
    if (Failed(result)) return result;
  }
  return kOk;
}

}  // namespace platform
