#include "tools/ddhost/lib/info.h"

#include <sstream>

namespace ddhost {
namespace {

constexpr std::int32_t kLastStdMenuId = 12;

}  // namespace

std::string ShowInfo(Component& component) {
  std::ostringstream out;
  out << "component          " << component.Origin() << "\n";
  host::IKernelInformation* information = component.KernelInformation();
  if (information == nullptr) {
    out << "kernel information (not offered by this component)\n";
    return out.str();
  }
  out << "device name        " << information->DeviceName() << "\n"
      << "description        " << information->DeviceDescription() << "\n"
      << "manufacturer       " << information->ManufacturerName() << "\n"
      << "local version      \"" << information->GetLocalVersion() << "\"\n"
      << "server name        " << information->ServerName() << "\n"
      << "server path        " << information->ServerPath() << "\n"
      << "external help file \"" << information->ExternalHelpFile() << "\"\n"
      << "standard menus\n";
  for (std::int32_t id = 0; id <= kLastStdMenuId; ++id) {
    const std::string entry = information->StdMenuEntry(id);
    out << "  " << (id < 10 ? " " : "") << id << "  " << (entry.empty() ? "-" : entry) << "\n";
  }
  return out.str();
}

}  // namespace ddhost
