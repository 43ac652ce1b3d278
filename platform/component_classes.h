#pragma once

// The component's two classes as a host knows them: class identifiers and host interfaces, and
// the calls that create them from a loaded module.

#include "frame/component_identity.h"
#include "host/dd_data_model.h"
#include "host/interface_ids.h"
#include "host/kernel_information.h"
#include "platform/guid.h"
#include "platform/loader.h"

namespace platform {

inline constexpr Guid kKernelInformationClassId =
    MakeGuid(frame::identity::kKernelInformationClassId);
inline constexpr Guid kDDDataModelClassId = MakeGuid(frame::identity::kDDDataModelClassId);
inline constexpr Guid kIKernelInformationId = MakeGuid(host::ids::kIKernelInformationId);
inline constexpr Guid kIDDDataModelId = MakeGuid(host::ids::kIDDDataModelId);

// Throw PlatformError when the module refuses.
inline ObjectRef<host::IKernelInformation> CreateKernelInformation(const Module& module) {
  return module.Create<host::IKernelInformation>(kKernelInformationClassId, kIKernelInformationId);
}
inline ObjectRef<host::IDDDataModel> CreateDDDataModel(const Module& module) {
  return module.Create<host::IDDDataModel>(kDDDataModelClassId, kIDDDataModelId);
}

}  // namespace platform
