#pragma once

// What one request that may change a device did, for those who keep the device's configuration
// (a store) or record who changed what (a trail): the command, who sent it, the answer, and the
// device's values before and after.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace device {

using DeviceValues = std::vector<std::pair<std::string, host::Variant>>;

struct WriteRecord {
  std::int32_t command = 0;
  std::string command_name;  // the component's name of the command, or the device's own
  std::string requester;     // who sent it, as the carrier of the request names it
  std::uint8_t response_code = 0;
  std::string response_text;  // the device's own commands' text; empty: the component's holds it
  DeviceValues before;        // the device's state (SimulatedDevice::State) before ...
  DeviceValues after;         // ... and after the request
};

using WriteWatcher = std::function<void(const WriteRecord&)>;

// The entries of `after` whose value differs from `before`'s (or that `before` lacks), in
// `after`'s order.
DeviceValues ChangedValues(const DeviceValues& before, const DeviceValues& after);

}  // namespace device
