/*
 * Writes every factory-configuration value into the model by variable name, converted to a
 * variant.
 */
#include "bench/device_state.h"

#include "tools/simdevice/factory_configuration.h"

namespace bench {

void ApplyDeviceState(refhost::Model& model) {
  for (const device::FactoryValue& value : device::FactoryValues()) {
    model.SetValue(value.name, value.setting.ToVariant());
  }
}

}  // namespace bench
