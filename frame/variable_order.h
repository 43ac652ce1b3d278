#pragma once

#include <span>

#include "variables/variable_record.h"

namespace frame {

// Every variable record, in registration order.
std::span<const variables::VariableRecord* const> VariableOrder();

}  // namespace frame
