#pragma once

// IKernelInformation: the host interface through which the host learns which device type the
// component describes. Operations are in the order of the interface's slots.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace host {

// A picture object carrying one icon image.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  virtual std::int32_t BitsPerPixel() const = 0;
  // The icon as an icon file (header, directory entry, bitmap).
  virtual std::span<const std::uint8_t> IconFile() const = 0;
};
using PicturePtr = std::shared_ptr<Picture>;

class IKernelInformation {
 public:
  virtual ~IKernelInformation() = default;
  virtual PicturePtr ManufacturerIcon() = 0;
  virtual std::string ManufacturerName() = 0;
  virtual PicturePtr DeviceIcon() = 0;
  virtual std::string DeviceName() = 0;
  virtual std::string DeviceDescription() = 0;
  virtual std::string ExternalHelpFile() = 0;
  virtual std::string StdMenuEntry(std::int32_t menu_id) = 0;
  virtual std::string ExtMenuEntry(std::int32_t index) = 0;
  // Leaves its output parameters as the host passed them.
  virtual void GetExtMenuDescription(std::int32_t index, std::string& application_id,
                                     std::string& name, std::string& description) = 0;
  virtual std::string ServerPath() = 0;
  virtual std::string ServerName() = 0;
  virtual std::string GetLocalVersion() = 0;
};

}  // namespace host
