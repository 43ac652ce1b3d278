#pragma once

// What every simulated device of one component shares, held once however many devices there are:
// the host model the component computes its definitions into, the commands by number, the
// transmitter variables it defines and the cache of command definitions. The model holds the
// values of one device at a time; the others keep theirs apart (SimulatedDevice::Park).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/dd_data_model.h"
#include "refhost/model.h"
#include "refhost/variable_objects.h"
#include "tools/simdevice/command_cache.h"
#include "tools/simdevice/transmitter_variables.h"

namespace device {

class DeviceDefinitions {
 public:
  explicit DeviceDefinitions(host::IDDDataModel& component);
  DeviceDefinitions(const DeviceDefinitions&) = delete;
  DeviceDefinitions& operator=(const DeviceDefinitions&) = delete;

  refhost::Model& model() { return model_; }
  const refhost::Model& model() const { return model_; }
  // The component's commands by number, read once: numbers do not change with values.
  const std::vector<std::pair<std::int32_t, std::string>>& commands() const { return commands_; }
  const TransmitterVariables& variables() const { return variables_; }
  CommandCache& command_cache() { return *command_cache_; }
  // Every variable in registration order: the places of a device's parked values.
  const std::vector<refhost::RefVariable*>& value_slots() const { return value_slots_; }

 private:
  refhost::Model model_;
  std::vector<std::pair<std::int32_t, std::string>> commands_;
  TransmitterVariables variables_;
  std::unique_ptr<CommandCache> command_cache_;  // once every item is registered
  std::vector<refhost::RefVariable*> value_slots_;
};

}  // namespace device
