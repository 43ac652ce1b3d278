#pragma once

// `ddhost scan`: the devices that the link of `--device` reaches, or the simulated device of
// this process without it (docs/serial.md#ddhost-scan).

#include <ostream>
#include <string>

#include "tools/ddhost/host/component_source.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

struct ScanChoice {
  std::string addresses = "0-15";
  bool json = false;
  // Where the progress line goes: a terminal; null for none.
  std::ostream* progress = nullptr;
};

void RunScan(const ModuleChoice& module, const DeviceStateOptions& state,
             const DeviceChoice& device, const ScanChoice& choice, std::ostream& out,
             std::ostream& err);

}  // namespace ddhost
