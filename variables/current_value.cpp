#include "variables/current_value.h"

#include "host/variable.h"

namespace variables {

host::ItemReferencePtr NewReference(host::HostClasses& classes, std::string_view name,
                                    host::ItemKind kind) {
  host::ItemReferencePtr reference = classes.NewItemReference();
  reference->SetReference(name, kind);
  return reference;
}

host::Variant CurrentValue(std::string_view name, host::Kernel& kernel,
                           host::HostClasses& classes) {
  const host::VariablePtr variable =
      kernel.GetVariable(NewReference(classes, name, host::ItemKind::Variable));
  return variable ? variable->Value() : host::Variant();
}

}  // namespace variables
