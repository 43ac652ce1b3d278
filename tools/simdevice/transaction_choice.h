#pragma once

// Which transaction of a command a request is for. A frame does not carry the transaction: the
// constants of its request tell it, and an index item in it selects the device parameter that
// the rest of the frame carries.

#include <cstdint>
#include <optional>
#include <span>

#include "refhost/model.h"
#include "tools/simdevice/command_cache.h"
#include "tools/simdevice/device_request.h"
#include "tools/simdevice/refusals.h"

namespace device {

// Fills request.transaction and request.values for the request's bytes. Where the request
// addresses a parameter, the index variables take the values it carries and the command is read
// again as it stands for that parameter. A refusal when no transaction fits.
// `commands` reads the definitions of `model`.
std::optional<Refusal> ChooseTransaction(refhost::Model& model, CommandCache& commands,
                                         DeviceRequest& request,
                                         std::span<const std::uint8_t> bytes);

}  // namespace device
