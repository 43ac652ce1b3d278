/*
 * Builds a device's definitions from the component. It registers all items, pairs each command's
 * number with its name by reading every command once, and gathers the transmitter variables, a
 * command cache over the model, and the variables whose values the device holds.
 */
#include "tools/simdevice/device_definitions.h"

#include "refhost/references.h"
#include "tools/simdevice/command_fields.h"

namespace device {

DeviceDefinitions::DeviceDefinitions(host::IDDDataModel& component) : model_(component) {
  model_.RegisterAll();
  for (const host::ItemPtr& item : model_.ItemsOf(host::ItemKind::Command)) {
    const std::string name = refhost::NameOf(refhost::StateOf(item)->reference);
    // Each command is read once, at the model's values at this point, so the number kept is the
    // one those values give.
    commands_.emplace_back(ReadCommand(model_, name).number, name);
  }
  variables_ = TransmitterVariables::FromComponent(model_);
  command_cache_ = std::make_unique<CommandCache>(model_);
  for (const host::ItemPtr& item : model_.ItemsOf(host::ItemKind::Variable)) {
    if (auto* variable = dynamic_cast<refhost::RefVariable*>(item.get())) {
      // Only RefVariable items are kept as value slots.
      value_slots_.push_back(variable);
    }
  }
}

}  // namespace device
