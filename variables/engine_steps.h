#pragma once

// The steps of a variable's definition routine that are more than one host call; the engine
// (variable_engine.cpp) runs them in the order of the record's step letters.

#include "host/host_classes.h"
#include "host/item_model.h"
#include "host/variable.h"
#include "variables/variable_record.h"

namespace variables {

// ClearHandling (write flag, then read flag, both false), then the flags of `rule`.
void WriteHandling(HandlingRule rule, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable);

// The type record by kind: a new record for floating point and integer types, the variable's
// own record for every other kind.
void WriteTypeRecord(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                     host::Variable& variable);

// Valid(true), then, for a variable with a rule, Valid(rule). A variable that leaves its validity
// to the host is not touched.
void WriteValidity(const Validity& validity, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable);

}  // namespace variables
