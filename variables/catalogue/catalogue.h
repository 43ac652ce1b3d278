#pragma once

#include <span>

#include "variables/variable_record.h"

namespace variables {

// Every variable record, in registration order.
std::span<const VariableRecord* const> Catalogue();

}  // namespace variables
