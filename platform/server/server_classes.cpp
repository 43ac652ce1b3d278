/*
 * Defines the module's two server classes, each with its identifiers, program id and creation
 * function. It exposes them to the entry points and to self-registration. Both find their own
 * module file through the address of the embedded resource section. Kernel information objects
 * also get the module's folder and an icon loader that reads the embedded section; data model
 * objects get neither.
 */
#include "platform/server/server_classes.h"

#include <array>

#include "frame/component_identity.h"
#include "frame/dd_data_model.h"
#include "frame/kernel_information.h"
#include "host/interface_ids.h"
#include "platform/icon_picture.h"
#include "platform/module_folder.h"
#include "platform/resource_section.h"
#include "platform/server/own_resources.h"
#include "platform/server_object.h"

namespace platform::server {
namespace {

namespace id = frame::identity;

// Any address inside the module tells the platform which file the module was loaded from.
const void* AddressInModule() {
  return OwnResourceSection().data();
}

// An icon group of the module's own resources as a picture, as the platform loads one.
host::PicturePtr LoadOwnIcon(std::uint16_t icon_group) {
  // The whole section is decoded on each call. The views point into static data, so the found icon
  // bytes stay valid after `resources` is gone.
  const auto resources = DecodeResourceSection(OwnResourceSection());
  const ResourceView* icon =
      FindResource(resources, kIconGroupType, icon_group, id::kResourceLanguage);
  // A missing group gives null rather than an error.
  return icon != nullptr ? IconPicture::FromIconFile(icon->data) : nullptr;
}

HResult CreateKernelInformation(const ServerClass& cls, const Guid& iid, void** out) {
  return ServerObject<host::IKernelInformation, frame::KernelInformation>::Create(
      cls, iid, out, ModuleFolderOf(AddressInModule()), &LoadOwnIcon);
}

HResult CreateDDDataModel(const ServerClass& cls, const Guid& iid, void** out) {
  return ServerObject<host::IDDDataModel, frame::DDDataModel>::Create(cls, iid, out);
}

// ServerEntries writes each class's entries in this order.
constexpr std::array<ServerClass, 2> kClasses = {{
    {.name = id::kKernelInformationClassName,
     .class_id = MakeGuid(id::kKernelInformationClassId),
     .prog_id = id::kKernelInformationProgId,
     .default_interface_name = id::kKernelInformationInterfaceName,
     .default_interface_id = MakeGuid(id::kKernelInformationInterfaceId),
     .host_interface_name = host::ids::kIKernelInformationName,
     .host_interface_id = MakeGuid(host::ids::kIKernelInformationId),
     .create = &CreateKernelInformation},
    {.name = id::kDDDataModelClassName,
     .class_id = MakeGuid(id::kDDDataModelClassId),
     .prog_id = id::kDDDataModelProgId,
     .default_interface_name = id::kDDDataModelInterfaceName,
     .default_interface_id = MakeGuid(id::kDDDataModelInterfaceId),
     .host_interface_name = host::ids::kIDDDataModelName,
     .host_interface_id = MakeGuid(host::ids::kIDDDataModelId),
     .create = &CreateDDDataModel},
}};

}  // namespace

std::span<const ServerClass> ComponentClasses() {
  return kClasses;
}

// An empty result makes DllRegisterServer fail with kSelfRegClass.
std::string OwnModuleFile() {
  return ModuleFileOf(AddressInModule());
}

}  // namespace platform::server
