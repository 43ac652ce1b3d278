#pragma once

// Many simulated devices of one component, as a gateway serves them. What is the same for every
// device is held once (device_definitions.h); each device keeps only its values and its process.
// The shared model holds the values of the device in use; using another copies the values that
// differ out of the model and the other's in, so a run of requests to one device costs nothing
// extra.

#include <cstddef>
#include <memory>
#include <vector>

#include "host/dd_data_model.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/device_definitions.h"
#include "tools/simdevice/simulated_device.h"

namespace device {

class Plant {
 public:
  explicit Plant(host::IDDDataModel& component);

  // A new device in its factory configuration, which becomes the device in use.
  SimulatedDevice& Add();
  std::size_t size() const { return devices_.size(); }
  // Device `index` (below size()), with its values in the shared model.
  SimulatedDevice& Use(std::size_t index);
  // Device `index` as it stands, its values perhaps parked: for what it keeps itself (its
  // process and its settings), not for its values.
  SimulatedDevice& Peek(std::size_t index) { return *devices_[index]; }
  // Every device's process runs on `clock` from now (which must outlive the plant).
  void Start(const DeviceClock& clock);

  DeviceDefinitions& definitions() { return *definitions_; }

 private:
  std::shared_ptr<DeviceDefinitions> definitions_;
  std::vector<std::unique_ptr<SimulatedDevice>> devices_;
  std::size_t in_use_ = 0;
};

}  // namespace device
