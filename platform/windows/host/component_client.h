#pragma once

// The host's side of the component's COM classes: host::IDDDataModel and host::IKernelInformation
// over the component's objects, handing our host's objects to the component as IDispatch.
// Failures of the component come back as ComError.

#include <memory>

#include "host/dd_data_model.h"
#include "host/kernel_information.h"
#include "platform/windows/com/com_ref.h"
#include "platform/windows/server/interfaces.h"

namespace platform::windows {

std::unique_ptr<host::IDDDataModel> DataModelClient(ComRef<::IDDDataModel> data_model);
std::unique_ptr<host::IKernelInformation> KernelInformationClient(
    ComRef<::IKernelInformation> information);

// A picture object of the platform as host::Picture: its size and colour depth as the platform's
// icon reports them. Its icon file is not available through the picture.
host::PicturePtr PictureOf(ComRef<IPictureDisp> picture);

}  // namespace platform::windows
