#pragma once

// The device state at which every benchmark asks its questions: the simulated device's factory
// configuration (docs/simulated-device.md), a value for every variable.

#include "refhost/model.h"

namespace bench {

// Gives the model's variables the factory configuration's values.
void ApplyDeviceState(refhost::Model& model);

}  // namespace bench
