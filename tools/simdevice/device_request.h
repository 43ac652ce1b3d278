#pragma once

// One request the device is answering: the command as the component defines it for the device's
// present values, the transaction the request is for, and the values it carries.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/variant.h"
#include "tools/simdevice/command_fields.h"

namespace device {

struct DeviceRequest {
  std::int32_t number = 0;
  // Shared with the cache of definitions (command_cache.h); never changed through a request.
  std::shared_ptr<const CommandDefinition> command;
  const TransactionFields* transaction = nullptr;  // within `*command`
  std::vector<host::Variant> values;               // one per request field
  // The request carries an index item: it addresses one device parameter.
  bool addresses_parameter = false;
};

}  // namespace device
