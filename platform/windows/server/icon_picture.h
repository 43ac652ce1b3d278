#pragma once

// An icon resource of the module as the platform's picture object (an OLE picture of an icon),
// and as the component's host::Picture over it, so that the component's own KernelInformation
// hands it out.

#include <windows.h>

#include <ocidl.h>

#include <cstdint>
#include <vector>

#include "host/kernel_information.h"
#include "platform/windows/com/com_ref.h"
#include "platform/windows/server/module.h"

namespace platform::windows {

class IconPicture final : public host::Picture {
 public:
  // Null when the module has no such icon group or the platform cannot make the picture.
  static std::shared_ptr<IconPicture> Load(std::uint16_t icon_group);

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  std::int32_t BitsPerPixel() const override { return bits_per_pixel_; }
  std::span<const std::uint8_t> IconFile() const override { return icon_file_; }

  // The picture object, with a reference for the caller.
  IPictureDisp* NewReference() const { return ComRef<IPictureDisp>(picture_).Detach(); }

  IconPicture(ComRef<IPictureDisp> picture, std::vector<std::uint8_t> icon_file, std::int32_t width,
              std::int32_t height, std::int32_t bits_per_pixel)
      : picture_(std::move(picture)),
        icon_file_(std::move(icon_file)),
        width_(width),
        height_(height),
        bits_per_pixel_(bits_per_pixel) {}

 private:
  ModuleReference module_;
  ComRef<IPictureDisp> picture_;
  std::vector<std::uint8_t> icon_file_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t bits_per_pixel_;
};

}  // namespace platform::windows
