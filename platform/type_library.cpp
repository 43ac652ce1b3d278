/*
 * Writes a type library as a flat byte record and reads it back. The record holds the format tag,
 * the library's own identity and locale, then three counted sections of imports, interfaces and
 * classes, each class ending with its own counted list of interface names. Decoding reads the
 * fields in exactly the order encoding writes them, so a field added to one must be added to the
 * other at the same place.
 */
#include "platform/type_library.h"

#include "platform/byte_codec.h"

namespace platform {
namespace {

constexpr std::uint32_t kFormat = 0x314C5444;  // "DTL1"

// The least number of bytes each record takes, to bound the counts read.
constexpr std::size_t kLeastReference = 4 + 4 + 16 + 4;
// Each size adds up the record's fields, with a text taking at least 4 bytes and an identifier 16.
// An interface is 4 + 16 + 4 + 2 = 26 bytes (name, id, defining library, two flags), and a class
// 25 (name, id, creatable byte, interface count).
constexpr std::size_t kLeastInterface = 4 + 16 + 4 + 2;
constexpr std::size_t kLeastClass = 4 + 16 + 1 + 4;

}  // namespace

std::vector<std::uint8_t> EncodeTypeLibrary(const TypeLibrary& library) {
  ByteWriter out;
  out.U32(kFormat);
  out.Text(library.name);
  out.Id(library.id);
  out.U16(library.major_version);
  out.U16(library.minor_version);
  out.U32(library.locale);
  out.U32(static_cast<std::uint32_t>(library.imports.size()));
  for (const LibraryReference& reference : library.imports) {
    out.Text(reference.name);
    out.Text(reference.file);
    out.Id(reference.id);
    out.U16(reference.major_version);
    out.U16(reference.minor_version);
  }
  out.U32(static_cast<std::uint32_t>(library.interfaces.size()));
  for (const InterfaceDescription& described : library.interfaces) {
    out.Text(described.name);
    out.Id(described.id);
    out.Text(described.defined_in);
    out.U8(described.hidden ? 1 : 0);
    out.U8(described.dual ? 1 : 0);
  }
  out.U32(static_cast<std::uint32_t>(library.classes.size()));
  for (const ClassDescription& cls : library.classes) {
    out.Text(cls.name);
    out.Id(cls.id);
    out.U8(cls.creatable ? 1 : 0);
    out.U32(static_cast<std::uint32_t>(cls.interfaces.size()));
    for (const std::string& name : cls.interfaces) out.Text(name);
  }
  return out.Take();
}

TypeLibrary DecodeTypeLibrary(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, "type library");
  // The tag is checked before any other field, so foreign bytes fail here rather than as a
  // malformed count further on.
  if (in.U32() != kFormat) in.Fail("not a type library");
  TypeLibrary library;
  library.name = in.Text();
  library.id = in.Id();
  library.major_version = in.U16();
  library.minor_version = in.U16();
  library.locale = in.U32();
  for (std::size_t n = in.Count(kLeastReference); n > 0; --n) {
    LibraryReference& reference = library.imports.emplace_back();
    reference.name = in.Text();
    reference.file = in.Text();
    reference.id = in.Id();
    reference.major_version = in.U16();
    reference.minor_version = in.U16();
  }
  for (std::size_t n = in.Count(kLeastInterface); n > 0; --n) {
    InterfaceDescription& described = library.interfaces.emplace_back();
    described.name = in.Text();
    described.id = in.Id();
    described.defined_in = in.Text();
    described.hidden = in.U8() != 0;
    described.dual = in.U8() != 0;
  }
  for (std::size_t n = in.Count(kLeastClass); n > 0; --n) {
    ClassDescription& cls = library.classes.emplace_back();
    cls.name = in.Text();
    cls.id = in.Id();
    cls.creatable = in.U8() != 0;
    // Each interface name is a text of at least 4 bytes, hence the bound of 4.
    for (std::size_t m = in.Count(4); m > 0; --m) cls.interfaces.push_back(in.Text());
  }
  in.ExpectEnd();
  return library;
}

}  // namespace platform
