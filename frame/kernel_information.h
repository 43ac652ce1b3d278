#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/kernel_information.h"

namespace frame {

// The identity of the device type, as the host asks for it. Everything is constant except what
// only the loaded module can know, which the module's entry code hands in: the folder its file
// was loaded from and its icon resources as picture objects.
class KernelInformation final : public host::IKernelInformation {
 public:
  // Gives the picture of an icon group of the module, or null.
  using IconLoader = std::function<host::PicturePtr(std::uint16_t icon_group)>;

  KernelInformation(std::string server_path, IconLoader load_icon);

  host::PicturePtr ManufacturerIcon() override;
  std::string ManufacturerName() override;
  host::PicturePtr DeviceIcon() override;
  std::string DeviceName() override;
  std::string DeviceDescription() override;
  std::string ExternalHelpFile() override;
  std::string StdMenuEntry(std::int32_t menu_id) override;
  std::string ExtMenuEntry(std::int32_t index) override;
  void GetExtMenuDescription(std::int32_t index, std::string& application_id, std::string& name,
                             std::string& description) override;
  std::string ServerPath() override;
  std::string ServerName() override;
  std::string GetLocalVersion() override;

 private:
  std::string server_path_;
  IconLoader load_icon_;
};

}  // namespace frame
