/*
 * Writes a version block as a format tag, then the fixed fields in the order VersionInfo declares
 * them, then a counted list of key and value texts; decoding reads them back in the same order.
 */
#include "platform/version_info.h"

#include "platform/byte_codec.h"

namespace platform {
namespace {

constexpr std::uint32_t kFormat = 0x31525644;  // "DVR1"

}  // namespace

std::vector<std::uint8_t> EncodeVersionInfo(const VersionInfo& info) {
  ByteWriter out;
  out.U32(kFormat);
  for (const std::uint16_t part : info.file_version) out.U16(part);
  for (const std::uint16_t part : info.product_version) out.U16(part);
  out.U32(info.file_flags_mask);
  out.U32(info.file_flags);
  out.U32(info.file_os);
  out.U32(info.file_type);
  out.U32(info.file_subtype);
  out.U16(info.language);
  out.U16(info.code_page);
  out.U32(static_cast<std::uint32_t>(info.strings.size()));
  for (const auto& [key, value] : info.strings) {
    out.Text(key);
    out.Text(value);
  }
  return out.Take();
}

VersionInfo DecodeVersionInfo(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, "version block");
  if (in.U32() != kFormat) in.Fail("not a version block");
  VersionInfo info;
  for (std::uint16_t& part : info.file_version) part = in.U16();
  for (std::uint16_t& part : info.product_version) part = in.U16();
  info.file_flags_mask = in.U32();
  info.file_flags = in.U32();
  info.file_os = in.U32();
  info.file_type = in.U32();
  info.file_subtype = in.U32();
  info.language = in.U16();
  info.code_page = in.U16();
  // Each entry is two texts of at least 4 bytes, so it takes at least 8.
  for (std::size_t n = in.Count(8); n > 0; --n) {
    // The key and value are read into locals first, since the order in which two in.Text() calls
    // in one argument list run is unspecified.
    std::string key = in.Text();
    std::string value = in.Text();
    info.strings.emplace_back(std::move(key), std::move(value));
  }
  in.ExpectEnd();
  return info;
}

}  // namespace platform
