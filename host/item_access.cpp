/*
 * Creates and names host ItemReferences, and reads a variable's value by looking up such a
 * reference in the Kernel, giving an empty Variant when the lookup returns null.
 */
#include "host/item_access.h"

#include "host/variable.h"

namespace host {

ItemReferencePtr NewReference(HostClasses& classes, std::string_view name, ItemKind kind) {
  ItemReferencePtr reference = classes.NewItemReference();
  reference->SetReference(name, kind);
  return reference;
}

Variant CurrentValue(std::string_view name, Kernel& kernel, HostClasses& classes) {
  const VariablePtr variable = kernel.GetVariable(NewReference(classes, name, ItemKind::Variable));
  return variable ? variable->Value() : Variant();
}

}  // namespace host
