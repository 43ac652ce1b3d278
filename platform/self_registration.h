#pragma once

// What an in-process server enters in the registry so that hosts can find it, and how it removes
// exactly that again.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "platform/server_class.h"
#include "platform/type_library.h"

namespace platform {

struct RegistryEntry {
  std::string key;
  std::string name;  // empty: the key's default value
  std::string data;
  friend bool operator==(const RegistryEntry&, const RegistryEntry&) = default;
};

inline constexpr std::string_view kApartmentThreading = "Apartment";
// The platform's proxy for interfaces described by a type library.
inline constexpr std::string_view kTypeLibraryMarshaler = "{00020424-0000-0000-C000-000000000046}";

// The entries of a server in the module file `module_file`: for each class its class key (with
// InprocServer32, threading model, ProgID, TypeLib) and its program id key; for each interface
// the library itself defines, its interface key; and the type library's key.
std::vector<RegistryEntry> ServerEntries(std::span<const ServerClass> classes,
                                         const TypeLibrary& library, std::string_view module_file);

// Sets every entry; stops at the first the registry refuses and returns its code.
HResult WriteEntries(IRegistry& registry, std::span<const RegistryEntry> entries);
// Removes every value of the entries, then each key they created that is left empty, deepest
// first. Keys shared with others ("CLSID", "Interface", "TypeLib") and anything else that others
// put in the registry stay.
HResult RemoveEntries(IRegistry& registry, std::span<const RegistryEntry> entries);

}  // namespace platform
