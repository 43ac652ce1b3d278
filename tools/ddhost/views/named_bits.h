#pragma once

// The bits a bit enumeration names, each with its text and whether it is set now: a status byte
// as lamps, or as the list of what it says.

#include <cstdint>
#include <string>
#include <vector>

#include "refhost/variable_objects.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

struct NamedBit {
  std::int64_t bit = 0;
  std::string text;  // in the chosen language
  bool set = false;
};

// Every bit the variable's type names, in the type's order; none for a variable of another type.
std::vector<NamedBit> NamedBits(const refhost::RefVariable& variable, Language language);

}  // namespace ddhost
