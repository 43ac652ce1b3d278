/*
 * Extracts the bytes of one named section from an ELF module, either read whole from a file or
 * already in memory. FindModuleSection checks the magic bytes and the byte order, then picks the
 * 32- or 64-bit header types for FindSection. FindSection locates the section-name string table
 * and scans every section header for an exact name match. Each offset taken from the file is
 * checked against the image size before use. Every fault becomes PlatformError with
 * kInvalidArgument, and ReadModuleSection adds the file name to the message.
 */
#include "platform/elf_section.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <fstream>

#include "platform/platform_error.h"

namespace platform {
namespace {

[[noreturn]] void NotAModule(const std::string& fault) {
  throw PlatformError("not a readable module: " + fault, kInvalidArgument);
}

template <typename T>
T ReadAt(std::span<const std::uint8_t> image, std::uint64_t offset) {
  // Two comparisons instead of offset + sizeof(T), so the sum cannot overflow; an offset past the
  // end fails on the first.
  if (offset > image.size() || sizeof(T) > image.size() - offset) NotAModule("truncated");
  T value;
  // memcpy, because offsets in the file need not be aligned for T.
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

template <typename Header, typename SectionHeader>
std::vector<std::uint8_t> FindSection(std::span<const std::uint8_t> image, std::string_view name) {
  const auto header = ReadAt<Header>(image, 0);
  // With any other entry size, the table cannot be walked as an array of this struct.
  if (header.e_shentsize != sizeof(SectionHeader)) NotAModule("unexpected section header size");
  if (header.e_shstrndx == SHN_UNDEF || header.e_shstrndx >= header.e_shnum) {
    NotAModule("no section names");
  }
  const auto section_at = [&](std::uint64_t index) {
    // ReadAt rejects any entry that would run past the end of the image.
    return ReadAt<SectionHeader>(image, header.e_shoff + index * sizeof(SectionHeader));
  };
  const auto names = section_at(header.e_shstrndx);
  if (names.sh_offset > image.size() || names.sh_size > image.size() - names.sh_offset) {
    NotAModule("section names outside the file");
  }
  const std::string_view name_table(reinterpret_cast<const char*>(image.data()) + names.sh_offset,
                                    names.sh_size);
  for (std::uint64_t index = 0; index < header.e_shnum; ++index) {
    const auto section = section_at(index);
    if (section.sh_name >= name_table.size()) NotAModule("section name outside its table");
    const std::string_view rest = name_table.substr(section.sh_name);
    // A name ends at its NUL or at the end of the table. Only an exact match counts, so ".text"
    // does not match ".text.hot".
    if (rest.substr(0, rest.find('\0')) != name) continue;
    // A SHT_NOBITS section has no bytes in the file, so it gives an empty vector.
    if (section.sh_type == SHT_NOBITS) return {};
    if (section.sh_offset > image.size() || section.sh_size > image.size() - section.sh_offset) {
      NotAModule("section outside the file");
    }
    const auto* begin = image.data() + section.sh_offset;
    return std::vector<std::uint8_t>(begin, begin + section.sh_size);
  }
  throw PlatformError("module has no section " + std::string(name), kInvalidArgument);
}

}  // namespace

std::vector<std::uint8_t> FindModuleSection(std::span<const std::uint8_t> image,
                                            std::string_view name) {
  if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) {
    NotAModule("no ELF header");
  }
  constexpr unsigned char kOwnOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  // Header fields are copied without swapping, so only this machine's byte order can be read.
  if (image[EI_DATA] != kOwnOrder) NotAModule("byte order of another machine");
  switch (image[EI_CLASS]) {
    case ELFCLASS64:
      return FindSection<Elf64_Ehdr, Elf64_Shdr>(image, name);
    case ELFCLASS32:
      return FindSection<Elf32_Ehdr, Elf32_Shdr>(image, name);
    default:
      NotAModule("unknown ELF class");
  }
}

std::vector<std::uint8_t> ReadModuleSection(const std::filesystem::path& file,
                                            std::string_view name) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw PlatformError("cannot read " + file.string(), kAccessDenied);
  // The stream was opened at its end, so tellg gives the file size; it then rewinds to read the
  // file whole.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!in) throw PlatformError("cannot read " + file.string(), kAccessDenied);
  try {
    return FindModuleSection(image, name);
  } catch (const PlatformError& fault) {
    // Keeps the original result code and puts the file name in front of the message.
    throw PlatformError(file.string() + ": " + fault.what(), fault.result());
  }
}

}  // namespace platform
