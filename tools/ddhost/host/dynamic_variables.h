#pragma once

// The loop current and the dynamic variables, read as every HART device answers them (the
// universal command that the component leaves to the host): what a host plots.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/host/session.h"

namespace ddhost {

struct DynamicValue {
  std::uint8_t unit_code = 0;  // of the HART common unit table
  double value = 0;
};

struct DynamicReading {
  std::optional<double> loop_current;   // milliamperes; nothing when the read failed
  std::vector<DynamicValue> variables;  // the primary variable first; as many as the device sends
  std::string failure;                  // why the read failed; empty when it did not
  bool unanswered = false;              // the link failed: the device did not answer at all
};

DynamicReading ReadDynamicVariables(Session& session);

}  // namespace ddhost
