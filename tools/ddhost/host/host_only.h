#pragma once

// Variables that live only on the host's side: no device value a person reads, but the host's
// own bookkeeping (a reply's response code, the index of a parameter table).

#include <string_view>

#include "refhost/variable_objects.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {

// Where the host keeps the response code of the last reply.
using device::variable::kResponseCode;

// The variable's class says it lives on the host only, or it is the last reply's response code.
bool IsHostOnly(const refhost::RefVariable& variable);

}  // namespace ddhost
