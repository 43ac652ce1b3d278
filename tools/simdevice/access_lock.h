#pragma once

// The device's lock: the access code a host writes to HMIACCESSCODE sets the access state.

#include <cstdint>
#include <string_view>

#include "host/variant.h"
#include "refhost/model.h"
#include "tools/simdevice/variable_names.h"

namespace device {

// The customer's own code, which opens the customer's access.
// The access states, as the device reports them.
enum AccessLevel : std::int32_t { kLocked = 0, kCustomer = 1, kService = 2, kAdministrator = 3 };

// Enters `code` as a host does by writing it: the access state becomes the level the code opens
// (none: locked), the counter of entered codes goes up by one, and the code itself is not kept.
void EnterAccessCode(refhost::Model& model, const host::Variant& code);

}  // namespace device
