#pragma once

// What a device checks before it takes the values a write command carries: write protection,
// the access lock on a parameter, each value's range and, for an enumeration, its entries.

#include <optional>
#include <string_view>

#include "refhost/model.h"
#include "tools/simdevice/device_request.h"
#include "tools/simdevice/refusals.h"

namespace device {

// Whether the device is in write protect mode (`write_protect` 1), which refuses every write.
bool WriteProtected(const refhost::Model& model);

// The first refusal of the request's values, in field order; nothing when the device takes them.
std::optional<Refusal> CheckWrite(refhost::Model& model, const DeviceRequest& request);

// The refusal of one value written to `variable`: its access lock (its handling at the access
// state) when it is a device parameter, its range and its entries as the component gives them
// at the device's values; nothing when the device takes it. Write protection is the caller's.
std::optional<Refusal> CheckValue(refhost::Model& model, std::string_view variable,
                                  const host::Variant& value, bool parameter);

}  // namespace device
