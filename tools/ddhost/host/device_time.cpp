/*
 * Starts the simulated devices' processes on the clock a subcommand chose, and reads the value
 * given to --at. StartDeviceTime wraps its one device in an EachDevice callback so both entry
 * points share StartDevicesTime. With --at, every device starts on a manual clock at 0, that clock
 * moves to the time asked, and each device syncs. A wall clock starts them all running. Otherwise
 * nothing starts and no clock is returned.
 */
#include "tools/ddhost/host/device_time.h"

#include <charconv>
#include <cmath>

#include "tools/ddhost/base/errors.h"

namespace ddhost {

std::unique_ptr<device::DeviceClock> StartDeviceTime(device::SimulatedDevice& device,
                                                     const DeviceTimeChoice& choice) {
  return StartDevicesTime([&](const auto& start) { start(device); }, choice);
}

std::unique_ptr<device::DeviceClock> StartDevicesTime(const EachDevice& each_device,
                                                      const DeviceTimeChoice& choice) {
  if (choice.at && !choice.clock.empty()) {
    throw UsageError("--at and --clock: give one of them (--at stands the clock still there)");
  }
  if (choice.at) {
    // Switched on at 0, then run to the time asked for, where the clock stays.
    auto clock = std::make_unique<device::ManualClock>(0);
    each_device([&](device::SimulatedDevice& device) { device.Start(*clock); });
    // Moved only after every device has started, so each one's Sync runs it over the same span
    // from 0.
    clock->Set(*choice.at);
    each_device([](device::SimulatedDevice& device) { device.Sync(); });
    return clock;
  }
  const bool wall = choice.clock == "wall" || (choice.clock.empty() && choice.wall_by_default);
  if (!wall) return nullptr;
  auto clock = std::make_unique<device::WallClock>();
  each_device([&](device::SimulatedDevice& device) { device.Start(*clock); });
  return clock;
}

std::optional<double> ParseSeconds(const std::string& text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, seconds);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(seconds) || seconds < 0 ||
      seconds > kMostSeconds) {
    return std::nullopt;
  }
  return seconds;
}

}  // namespace ddhost
