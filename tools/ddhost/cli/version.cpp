#include "tools/ddhost/cli/version.h"

#include <sstream>

namespace ddhost {

std::string_view DdhostVersion() {
  return DDHOST_VERSION;
}

std::string ShowComponentVersion(Component& component) {
  std::ostringstream out;
  host::IKernelInformation* information = component.KernelInformation();
  if (information == nullptr) {
    out << "component    (offers no kernel information)\n";
  } else {
    // The local version is shown as the component gives it, blanks included.
    out << "component    " << information->ServerName() << ", local version \""
        << information->GetLocalVersion() << "\"\n"
        << "device       " << information->DeviceName() << " (" << information->ManufacturerName()
        << ")\n";
  }
  out << "loaded from  " << component.Origin() << "\n";
  return out.str();
}

}  // namespace ddhost
