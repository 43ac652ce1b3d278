#include "variables/variable_engine.h"

namespace variables {

void ComputeAttributes(const VariableRecord&, host::Kernel&, host::ComponentModel&,
                       host::Variable&) {}

void ComputeValidity(const VariableRecord&, host::Kernel&, host::ComponentModel&, host::Variable&) {
}

}  // namespace variables
