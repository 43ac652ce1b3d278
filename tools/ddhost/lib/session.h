#pragma once

// One run of ddhost: the component, the host's item model with every item registered, and the
// simulated device in the state that the options give. The host's values start as the device's
// (a host that has just read everything from the device).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/model.h"
#include "tools/ddhost/device/simulated_device.h"
#include "tools/ddhost/lib/component_source.h"

namespace ddhost {

// How the device state is set, in this order: the factory configuration (or nothing with
// `blank`), then the state file, then each NAME=VALUE.
struct DeviceStateOptions {
  bool blank = false;
  std::string state_file;
  std::vector<std::string> sets;
};

class Session {
 public:
  // Throws UsageError for an unknown name or a value outside its variable's type (with the
  // state file's line), ModuleError for a component that cannot be loaded.
  Session(const ModuleChoice& module, const DeviceStateOptions& state);

  Component& component() { return *component_; }
  refhost::Model& model() { return *model_; }
  device::SimulatedDevice& device() { return *device_; }

  // The names of every registered item of one kind, or of all kinds.
  std::vector<std::string> Names(std::optional<host::ItemKind> kind = std::nullopt) const;
  // A UsageError naming an unknown item and the closest name.
  [[noreturn]] void UnknownItem(const std::string& what, const std::string& name,
                                std::optional<host::ItemKind> kind) const;

  // Copies the device's values into the host's model (every other value becomes empty).
  void ReadDeviceState();

 private:
  void ApplyState(const DeviceStateOptions& state);
  void SetDeviceValue(const std::string& name, const host::Variant& value,
                      const std::string& where);

  std::unique_ptr<Component> component_;
  std::unique_ptr<refhost::Model> model_;
  std::unique_ptr<device::SimulatedDevice> device_;
};

}  // namespace ddhost
