#pragma once

// What a device checks before it takes the values a write command carries: write protection,
// the access lock on a parameter, each value's range and, for an enumeration, its entries.

#include <optional>

#include "refhost/model.h"
#include "tools/ddhost/device/device_request.h"
#include "tools/ddhost/device/refusals.h"

namespace device {

// The first refusal of the request's values, in field order; nothing when the device takes them.
std::optional<Refusal> CheckWrite(refhost::Model& model, const DeviceRequest& request);

}  // namespace device
