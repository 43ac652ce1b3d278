#pragma once

// When the simulated device's process runs for a subcommand (docs/ddhost.md): one-shot
// subcommands see the device as its state gives it (a clock that stands still, no process
// running); `--at SECONDS` shows it after its process has run that long and stands still there;
// `--clock wall` lets it run on the wall clock, as `serve` does by default.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/simulated_device.h"

namespace ddhost {

// The longest --at: some 30 years of process time.
inline constexpr double kMostSeconds = 1e9;

struct DeviceTimeChoice {
  std::optional<double> at;      // --at SECONDS
  std::string clock;             // --clock: "", "frozen" or "wall"
  bool wall_by_default = false;  // serve: the wall clock unless told otherwise

  bool given() const { return at.has_value() || !clock.empty(); }
};

// Starts the device's process as chosen; returns the clock it runs on (the caller keeps it as
// long as the device), or nothing for a device that does not run. Throws UsageError for --at
// with --clock.
std::unique_ptr<device::DeviceClock> StartDeviceTime(device::SimulatedDevice& device,
                                                     const DeviceTimeChoice& choice);

// The same for many devices on one clock: `each_device` calls what it is given with every device
// in turn.
using EachDevice = std::function<void(const std::function<void(device::SimulatedDevice&)>&)>;
std::unique_ptr<device::DeviceClock> StartDevicesTime(const EachDevice& each_device,
                                                      const DeviceTimeChoice& choice);

// `--at`'s value: a number of seconds from 0 to kMostSeconds; nothing for anything else.
std::optional<double> ParseSeconds(const std::string& text);

}  // namespace ddhost
