/*
 * Assembles the component's type library description from the identity constants: two imported
 * libraries, four interfaces and two classes. The component's own two interfaces carry an empty
 * defining library, so ServerEntries registers them. The host's two name the host library and are
 * left to that library's registration.
 */
#include "platform/server/component_library.h"

#include <string>

#include "frame/component_identity.h"
#include "host/interface_ids.h"

namespace platform::server {
namespace {

namespace id = frame::identity;

// The platform's standard automation library, which every dual interface builds on.
constexpr std::string_view kAutomationLibraryName = "stdole";
constexpr std::string_view kAutomationLibraryFile = "stdole2.tlb";
// MakeGuid runs at compile time here, so a malformed identifier text stops the build.
constexpr Guid kAutomationLibraryId = MakeGuid("{00020430-0000-0000-C000-000000000046}");

std::string Text(std::string_view text) {
  return std::string(text);
}

}  // namespace

TypeLibrary ComponentTypeLibrary() {
  TypeLibrary library;
  library.name = Text(id::kLibraryName);
  library.id = MakeGuid(id::kTypeLibraryId);
  library.major_version = id::kTypeLibraryMajorVersion;
  library.minor_version = id::kTypeLibraryMinorVersion;
  library.locale = id::kTypeLibraryLocale;
  // Each import gives name, file, identifier, then major and minor version; stdole is imported at
  // version 2.0.
  library.imports = {
      {Text(kAutomationLibraryName), Text(kAutomationLibraryFile), kAutomationLibraryId, 2, 0},
      {Text(host::ids::kHostLibraryName), Text(host::ids::kHostLibraryFile),
       MakeGuid(host::ids::kHostLibraryId), host::ids::kHostLibraryMajorVersion,
       host::ids::kHostLibraryMinorVersion},
  };
  // The third field is the defining library: empty for the component's own interfaces, the host
  // library's name for the two it imports.
  library.interfaces = {
      {Text(id::kKernelInformationInterfaceName), MakeGuid(id::kKernelInformationInterfaceId), "",
       true, true},
      {Text(id::kDDDataModelInterfaceName), MakeGuid(id::kDDDataModelInterfaceId), "", true, true},
      {Text(host::ids::kIKernelInformationName), MakeGuid(host::ids::kIKernelInformationId),
       Text(host::ids::kHostLibraryName), false, true},
      {Text(host::ids::kIDDDataModelName), MakeGuid(host::ids::kIDDDataModelId),
       Text(host::ids::kHostLibraryName), false, true},
  };
  // Each class names its own default interface first, then the host interface it also implements,
  // using the same names as the interface list above.
  library.classes = {
      {Text(id::kKernelInformationClassName),
       MakeGuid(id::kKernelInformationClassId),
       true,
       {Text(id::kKernelInformationInterfaceName), Text(host::ids::kIKernelInformationName)}},
      {Text(id::kDDDataModelClassName),
       MakeGuid(id::kDDDataModelClassId),
       true,
       {Text(id::kDDDataModelInterfaceName), Text(host::ids::kIDDDataModelName)}},
  };
  return library;
}

}  // namespace platform::server
