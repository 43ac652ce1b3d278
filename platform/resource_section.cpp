/*
 * Packs a module's resources into one flat section and reads them back as views into that
 * section's bytes. The section is the format word and an entry count, then for each entry its type
 * text, id, language, data length and data. Decoding checks the format word, reads the count, and
 * requires the bytes to end exactly after the last entry. FindResource then scans the decoded
 * views in order.
 */
#include "platform/resource_section.h"

#include "platform/byte_codec.h"

namespace platform {
namespace {

constexpr std::uint32_t kFormat = 0x31535244;  // "DRS1"
// The bytes of an entry with an empty type and no data: a type length, id, language and data
// length.
constexpr std::size_t kLeastEntry = 4 + 2 + 2 + 4;

}  // namespace

std::vector<std::uint8_t> EncodeResourceSection(std::span<const Resource> resources) {
  ByteWriter out;
  out.U32(kFormat);
  out.U32(static_cast<std::uint32_t>(resources.size()));
  for (const Resource& resource : resources) {
    out.Text(resource.type);
    out.U16(resource.id);
    out.U16(resource.language);
    out.U32(static_cast<std::uint32_t>(resource.data.size()));
    out.Bytes(resource.data);
  }
  return out.Take();
}

std::vector<ResourceView> DecodeResourceSection(std::span<const std::uint8_t> section) {
  ByteReader in(section, "resource section");
  if (in.U32() != kFormat) in.Fail("not a resource section");
  std::vector<ResourceView> resources;
  for (std::size_t n = in.Count(kLeastEntry); n > 0; --n) {
    ResourceView& resource = resources.emplace_back();
    const auto type = in.Bytes(in.U32());
    // The type and data view `section` itself, so the returned resources stay valid only while the
    // caller keeps those bytes alive.
    resource.type = std::string_view(reinterpret_cast<const char*>(type.data()), type.size());
    resource.id = in.U16();
    resource.language = in.U16();
    resource.data = in.Bytes(in.U32());
  }
  in.ExpectEnd();
  return resources;
}

const ResourceView* FindResource(std::span<const ResourceView> resources, std::string_view type,
                                 std::uint16_t id, std::uint16_t language) {
  for (const ResourceView& resource : resources) {
    if (resource.type == type && resource.id == id && resource.language == language) {
      return &resource;
    }
  }
  return nullptr;
}

}  // namespace platform
