/*
 * Gives the host the identity of the device type. Names, the description, the version and the file
 * name come from the identity constants, the server path is the one handed to the constructor, and
 * icons come from the loader. Standard menus map through a fixed table of twelve entries; extended
 * menus and the external help file are empty.
 */
#include "frame/kernel_information.h"

#include <array>
#include <string_view>
#include <utility>

#include "frame/component_identity.h"

namespace frame {
namespace {

// The component's menu behind each of the host's standard menus 1 to 12; an empty name means the
// component offers none. "__ZAV__status_display" is not a menu of the component: the host
// resolves it itself.
constexpr std::array<std::string_view, 12> kStandardMenus = {
    "UPLOAD_MENU_DTM",        // 1
    "menu_Print_Offline",     // 2
    "menu_Print_Online",      // 3
    "menuObserveTrend",       // 4
    "menuObserveTrend",       // 5
    "__ZAV__status_display",  // 6
    "",                       // 7
    "",                       // 8
    "",                       // 9
    "",                       // 10
    "menu_Simulation",        // 11
    "__ZAV__connection_menu"  // 12
};

}  // namespace

KernelInformation::KernelInformation(std::string server_path, IconLoader load_icon)
    : server_path_(std::move(server_path)), load_icon_(std::move(load_icon)) {}

host::PicturePtr KernelInformation::ManufacturerIcon() {
  // Without a loader there is no picture, so null is returned.
  return load_icon_ ? load_icon_(identity::kManufacturerIconGroup) : nullptr;
}

std::string KernelInformation::ManufacturerName() {
  return std::string(identity::kManufacturerName);
}

host::PicturePtr KernelInformation::DeviceIcon() {
  return load_icon_ ? load_icon_(identity::kDeviceIconGroup) : nullptr;
}

std::string KernelInformation::DeviceName() {
  return std::string(identity::kDeviceName);
}

std::string KernelInformation::DeviceDescription() {
  return std::string(identity::kDeviceDescription);
}

std::string KernelInformation::ExternalHelpFile() {
  return {};
}

std::string KernelInformation::StdMenuEntry(std::int32_t menu_id) {
  // Ids outside 1 to 12 give an empty name, as an entry the component leaves empty does; id 4
  // reads index 3, menuObserveTrend.
  if (menu_id < 1 || menu_id > static_cast<std::int32_t>(kStandardMenus.size())) return {};
  return std::string(kStandardMenus[static_cast<std::size_t>(menu_id - 1)]);
}

std::string KernelInformation::ExtMenuEntry(std::int32_t) {
  return {};
}

// The component offers no extended menus: the three output strings are left as the caller passed
// them.
void KernelInformation::GetExtMenuDescription(std::int32_t, std::string&, std::string&,
                                              std::string&) {}

std::string KernelInformation::ServerPath() {
  return server_path_;
}

std::string KernelInformation::ServerName() {
  return std::string(identity::kServerName);
}

std::string KernelInformation::GetLocalVersion() {
  return std::string(identity::kLocalVersion);
}

}  // namespace frame
