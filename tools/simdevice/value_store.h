#pragma once

// The device's values by variable name, as the parts of the simulated device that act on them
// (its process, its own commands) see them, apart from the host model that holds them.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "host/variant.h"

namespace device {

class ValueStore {
 public:
  virtual ~ValueStore() = default;
  // Empty for a variable without a value (or one the device does not have).
  virtual host::Variant Get(std::string_view name) const = 0;
  // False for a variable the device does not have.
  virtual bool Set(std::string_view name, host::Variant value) = 0;

  double Number(std::string_view name) const { return Get(name).ToNumber(); }
  // A whole number; 0 for anything that is none.
  std::int32_t Whole(std::string_view name) const {
    const double number = Number(name);
    return std::isfinite(number) && std::fabs(number) < 2147483647.0
               ? static_cast<std::int32_t>(number)
               : 0;
  }
};

}  // namespace device
