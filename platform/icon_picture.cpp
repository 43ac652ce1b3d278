/*
 * Builds a picture object from an icon file. FromIconFile checks the directory and its first
 * entry's bitmap header, and rejects any image that would lie outside the bytes. Only after these
 * checks does it keep a copy of the whole file. Creating and destroying a picture are reported to
 * server_lifetime, so each live picture keeps its module counted as in use.
 */
#include "platform/icon_picture.h"

#include "platform/byte_codec.h"
#include "platform/platform_error.h"
#include "platform/server_lifetime.h"

namespace platform {
namespace {

constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

}  // namespace

std::shared_ptr<IconPicture> IconPicture::FromIconFile(std::span<const std::uint8_t> icon_file) {
  try {
    ByteReader directory(icon_file, "icon file");
    const std::uint16_t reserved = directory.U16();
    const std::uint16_t type = directory.U16();
    const std::uint16_t count = directory.U16();
    // Only a type-1 directory with at least one entry is accepted, and only its first entry is
    // read.
    if (reserved != 0 || type != 1 || count == 0) return nullptr;
    directory.Bytes(8);  // size, colours, planes and depth as the directory states them
    const std::uint32_t image_size = directory.U32();
    const std::uint32_t image_offset = directory.U32();
    // Written as a subtraction so that offset plus size cannot overflow.
    if (image_offset > icon_file.size() || image_size > icon_file.size() - image_offset) {
      return nullptr;
    }
    ByteReader image(icon_file.subspan(image_offset, image_size), "icon image");
    if (image.U32() != kBitmapInfoHeaderSize) return nullptr;
    const auto width = static_cast<std::int32_t>(image.U32());
    // The stored height covers the colour bitmap and the transparency mask below it.
    const auto height = static_cast<std::int32_t>(image.U32()) / 2;
    image.U16();  // planes
    const std::uint16_t bits = image.U16();
    if (image.U32() != kUncompressed || width <= 0 || height <= 0 || bits == 0) return nullptr;
    // Rows are padded to whole 32-bit words. For width 16 at 4 bits, a colour row is 64 bits, or 8
    // bytes, and its 1-bit mask row of 16 bits rounds up to 4 bytes.
    const std::uint64_t row = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    const std::uint64_t mask_row = ((static_cast<std::uint64_t>(width) + 31) / 32) * 4;
    if (kBitmapInfoHeaderSize + (row + mask_row) * static_cast<std::uint64_t>(height) >
        image_size) {
      return nullptr;
    }
    return std::shared_ptr<IconPicture>(new IconPicture(
        std::vector<std::uint8_t>(icon_file.begin(), icon_file.end()), width, height, bits));
  } catch (const PlatformError&) {
    return nullptr;
  }
}

IconPicture::IconPicture(std::vector<std::uint8_t> icon_file, std::int32_t width,
                         std::int32_t height, std::int32_t bits_per_pixel)
    : icon_file_(std::move(icon_file)),
      width_(width),
      height_(height),
      bits_per_pixel_(bits_per_pixel) {
  server_lifetime::ObjectCreated();
}

IconPicture::~IconPicture() {
  server_lifetime::ObjectDestroyed();
}

}  // namespace platform
