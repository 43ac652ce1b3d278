#pragma once

// The names of HART unit codes, as this device's own unit texts name them.

#include <cstdint>
#include <string>

#include "refhost/model.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

// The unit that a HART unit code names ("kg/h", "mA"); empty for the codes that name no unit
// (250, 251, 253) and for a code the device does not use.
std::string UnitName(refhost::Model& model, std::uint8_t code, Language language);

}  // namespace ddhost
