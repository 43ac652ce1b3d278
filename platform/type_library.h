#pragma once

// The identity of a type library as the stand-in keeps it in a module's TYPELIB resource: the
// library, the libraries it imports, its interfaces and classes with their identifiers. It holds
// no operations: the host interfaces themselves are C++ classes that host and component share.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace platform {

struct LibraryReference {
  std::string name;
  std::string file;
  Guid id;
  std::uint16_t major_version = 0;
  std::uint16_t minor_version = 0;
  friend bool operator==(const LibraryReference&, const LibraryReference&) = default;
};

struct InterfaceDescription {
  std::string name;
  Guid id;
  // Empty for an interface of this library; otherwise the name of the imported library that
  // defines it.
  std::string defined_in;
  bool hidden = false;
  bool dual = false;
  friend bool operator==(const InterfaceDescription&, const InterfaceDescription&) = default;
};

struct ClassDescription {
  std::string name;
  Guid id;
  bool creatable = true;
  // The names of the interfaces it implements, the default interface first.
  std::vector<std::string> interfaces;
  friend bool operator==(const ClassDescription&, const ClassDescription&) = default;
};

struct TypeLibrary {
  std::string name;
  Guid id;
  std::uint16_t major_version = 0;
  std::uint16_t minor_version = 0;
  std::uint32_t locale = 0;
  std::vector<LibraryReference> imports;
  std::vector<InterfaceDescription> interfaces;
  std::vector<ClassDescription> classes;
  friend bool operator==(const TypeLibrary&, const TypeLibrary&) = default;
};

std::vector<std::uint8_t> EncodeTypeLibrary(const TypeLibrary& library);
// Throws PlatformError for bytes that are not an encoded type library.
TypeLibrary DecodeTypeLibrary(std::span<const std::uint8_t> bytes);

}  // namespace platform
