#pragma once

#include "host/item_model.h"
#include "host/variable.h"
#include "variables/variable_record.h"

namespace variables {

// The definition routine of a variable: fills `variable` from its record, step by step.
void ComputeAttributes(const VariableRecord& record, host::Kernel& kernel,
                       host::ComponentModel& model, host::Variable& variable);

// The validity routine of a variable.
void ComputeValidity(const VariableRecord& record, host::Kernel& kernel,
                     host::ComponentModel& model, host::Variable& variable);

}  // namespace variables
