#pragma once

// The device's transmitter variables as HART's commands 1, 3, 14, 33, 50 and 51 carry them: a
// code, the variable that holds its value, its unit as a HART unit code and its sensor limits.
// The codes and their variables are the component's (the item array transmitter_variables and
// the DIGITAL_VALUE member of each element's collection), read once when the device is made; the
// units and limits are the device's own.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refhost/model.h"
#include "tools/simdevice/unit_codes.h"
#include "tools/simdevice/value_store.h"
#include "tools/simdevice/variable_names.h"

namespace device {

// The variable that holds the primary variable's assignment (a transmitter variable code).

struct TransmitterVariable {
  std::int32_t code = 0;
  std::string variable;
};

// Where a transmitter variable's unit comes from: a unit selector of a quantity.
struct UnitSource {
  Quantity quantity = Quantity::MassFlow;
  std::string_view selector;
};

// Sensor limits and the smallest span, in the variable's unit; NaN where the device has none.
struct SensorLimits {
  double lower = NAN;
  double upper = NAN;
  double min_span = NAN;
};

// The unit of totalizer 1 or 2: the selector of the quantity it is assigned to.
UnitSource TotalizerUnit(std::int32_t totalizer, const ValueStore& values);

class TransmitterVariables {
 public:
  TransmitterVariables() = default;
  TransmitterVariables(std::vector<TransmitterVariable> variables, std::int32_t secondary);

  // Reads the codes from the component through the host model.
  static TransmitterVariables FromComponent(refhost::Model& model);

  const std::vector<TransmitterVariable>& all() const { return variables_; }
  const TransmitterVariable* Find(std::int32_t code) const;
  // The secondary variable's code: the component fixes it (dynamic_variables element 2).
  std::int32_t secondary() const { return secondary_; }

  // The selector its unit follows at the device's values; nothing for a fixed unit.
  std::optional<UnitSource> UnitOf(std::int32_t code, const ValueStore& values) const;
  std::uint8_t UnitCode(std::int32_t code, const ValueStore& values) const;
  // The value as the device holds it, in its unit; NaN for an unknown code.
  double Value(std::int32_t code, const ValueStore& values) const;
  SensorLimits Limits(std::int32_t code, const ValueStore& values) const;
  // Whether the value lies outside its sensor limits.
  bool OutsideLimits(std::int32_t code, const ValueStore& values) const;

 private:
  std::vector<TransmitterVariable> variables_;
  std::int32_t secondary_ = -1;
};

}  // namespace device
