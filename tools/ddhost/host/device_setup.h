#pragma once

// Setting a simulated device up from the options and files that give its state: every value is
// checked as the host would check it before the device takes it.

#include <string>
#include <vector>

#include "host/variant.h"
#include "tools/ddhost/host/session.h"
#include "tools/simdevice/simulated_device.h"

namespace ddhost {

// Sets one value, or one of the device's own settings. Throws UsageError, prefixed by `where`,
// for an unknown name (with the closest one) and for a value its variable cannot take.
void SetDeviceValue(device::SimulatedDevice& device, const std::string& name,
                    const host::Variant& value, const std::string& where);

// The factory configuration (or nothing with `blank`), then the state file, then each
// NAME=VALUE; the process is not started.
void ApplyDeviceState(device::SimulatedDevice& device, const DeviceStateOptions& state);

// Sets each NAME=VALUE (as --set takes it). Errors begin with `where_form` for a text that is no
// NAME=VALUE, with `where` for a name or value the device does not take.
void ApplySets(device::SimulatedDevice& device, const std::vector<std::string>& sets,
               const std::string& where_form, const std::string& where);

}  // namespace ddhost
