#pragma once

// The device state at which every benchmark asks its questions.

#include <span>
#include <string_view>

#include "host/variant.h"
#include "refhost/model.h"

namespace bench {

struct StateValue {
  std::string_view variable;
  host::Variant value;
};

// A plausible working device: every I/O block fitted (pulse/frequency output, relay output,
// status input), customer access, outputs and totalizers assigned, units set, water flowing.
std::span<const StateValue> DeviceState();

// Gives the model's variables the device state's values.
void ApplyDeviceState(refhost::Model& model);

}  // namespace bench
