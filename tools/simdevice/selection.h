#pragma once

// Which values of an enumeration the device takes.

#include <cstdint>
#include <string_view>

#include "refhost/model.h"
#include "refhost/variable_objects.h"

namespace device {

// Whether the device takes `value` for the enumeration `name`, whose type the component has just
// computed at the device's values (`computed`). The device takes every entry that its own state
// allows. Some entries a host offers hang on flags that only the host holds (whether a symmetric
// output is allowed, say): the host's own variables, which the component marks with the host-only
// class flag and the device never receives. The device takes those entries as allowed: it asks
// the component once more with each such variable read as 1. An enumeration without entries takes
// any value.
bool Selectable(refhost::Model& model, std::string_view name,
                const refhost::RefVariableType& computed, double value);

}  // namespace device
