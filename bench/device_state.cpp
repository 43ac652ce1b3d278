#include "bench/device_state.h"

#include <vector>

namespace bench {
namespace {

using host::Variant;

std::vector<StateValue> MakeState() {
  return {
      {"HMISTATELOCKING", Variant::Long(1)},
      {"HWBLOCKTABLEENTRY2", Variant::Long(68)},
      {"HWBLOCKTABLEENTRY3", Variant::Long(72)},
      {"HWBLOCKTABLEENTRY4", Variant::Long(76)},
      {"HMIASSIGNLINE", Variant::Long(1)},
      {"HMIASSIGNLINE2", Variant::Long(2)},
      {"CURROUTPASSIGN", Variant::Long(1)},
      {"PULSEOUTPASSIGN", Variant::Long(1)},
      {"FREQOUTPASSIGN", Variant::Long(1)},
      {"STATERELOUTPASSIGN", Variant::Long(1)},
      {"STATEINPASSIGN", Variant::Long(1)},
      {"TOTASSIGN1", Variant::Long(1)},
      {"TOTASSIGN2", Variant::Long(1)},
      {"PROCPARAASSIGNLOWFLOW", Variant::Long(1)},
      {"SUPERVISIONASSIGNSYSERROR", Variant::Long(1)},
      {"SUPERVISIONASSIGNPROCERROR", Variant::Long(1)},
      {"SYSUNITMASSFLOW", Variant::Long(3)},
      {"SYSUNITMASS", Variant::Long(2)},
      {"SYSUNITVOLFLOW", Variant::Long(3)},
      {"SYSUNITVOL", Variant::Long(2)},
      {"SYSUNITDENSITY", Variant::Long(1)},
      {"SYSUNITTEMPERATURE", Variant::Long(0)},
      {"MEASVARMASSFLOW", Variant::Single(900.0f)},
      {"MEASVARVOLFLOW", Variant::Single(0.9f)},
      {"MEASVARDENSITY", Variant::Single(998.2f)},
      {"MEASVARTEMPERATURE", Variant::Single(20.5f)},
      {"tag", Variant::Text("FT-4001")},
      {"message", Variant::Text("CORIOLIS MASS FLOW METER")},
      {"descriptor", Variant::Text("MASS FLOW LINE 4")},
  };
}

}  // namespace

std::span<const StateValue> DeviceState() {
  static const std::vector<StateValue> state = MakeState();
  return state;
}

void ApplyDeviceState(refhost::Model& model) {
  for (const StateValue& value : DeviceState()) model.SetValue(value.variable, value.value);
}

}  // namespace bench
