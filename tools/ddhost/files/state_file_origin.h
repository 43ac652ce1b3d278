#pragma once

// Which device a state file comes from. A file holds a device's values, and among them the
// universal values that name the device's type: `manufacturer_id`, `device_type` and
// `transmitter_revision` (the device revision). A file without them (written by hand, or
// holding only some values) names no device and is taken for any.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/variant.h"
#include "tools/ddhost/files/state_file.h"

namespace ddhost {

// Nothing when the file's identity values are the device's (or it holds none); else both devices
// as the file's values name them: "manufacturer 17, device type 84, device revision 5; the device
// is manufacturer 17, device type 83, device revision 5".
std::optional<std::string> OtherDevice(
    const std::vector<StateEntry>& file,
    const std::function<host::Variant(const std::string&)>& device_value);

// Whether `name` is one of the values that name a device's type.
bool IsIdentityValue(const std::string& name);

}  // namespace ddhost
