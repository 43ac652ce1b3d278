#pragma once

// The command-line options that choose when the simulated device's process runs: `--at SECONDS`
// and `--clock frozen|wall` (docs/ddhost.md).

#include <string>

#include "tools/ddhost/host/device_time.h"

namespace CLI {
class App;
}

namespace ddhost {

// Adds both options to `command`; --at's text lands in `at` (checked, read later with
// ParseSeconds), --clock's in `choice.clock`.
void AddDeviceTimeOptions(CLI::App& command, std::string& at, DeviceTimeChoice& choice);

}  // namespace ddhost
