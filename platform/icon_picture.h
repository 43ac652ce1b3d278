#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/kernel_information.h"

namespace platform {

// The stand-in's picture object: the first image of an icon file, as the platform loads an icon
// resource into a picture. Its code lies in the module that made it, so it counts as a live
// object of that module.
class IconPicture final : public host::Picture {
 public:
  // Null when the bytes are not an icon file with an uncompressed image that lies inside it.
  static std::shared_ptr<IconPicture> FromIconFile(std::span<const std::uint8_t> icon_file);

  IconPicture(const IconPicture&) = delete;
  IconPicture& operator=(const IconPicture&) = delete;
  ~IconPicture() override;

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t BitsPerPixel() const override { return bits_per_pixel_; }
  std::span<const std::uint8_t> IconFile() const override { return icon_file_; }

 private:
  IconPicture(std::vector<std::uint8_t> icon_file, std::int32_t width, std::int32_t height,
              std::int32_t bits_per_pixel);

  std::vector<std::uint8_t> icon_file_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t bits_per_pixel_;
};

}  // namespace platform
