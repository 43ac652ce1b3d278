#include "tools/ddhost/device/recompute.h"

#include "refhost/command_objects.h"
#include "refhost/variable_objects.h"

namespace device {

void Recompute(refhost::Model& model, const host::ItemPtr& item) {
  if (auto command = std::dynamic_pointer_cast<refhost::RefCommand>(item)) {
    if (command->transactions) command->transactions->transactions.clear();
  } else if (auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(item)) {
    if (auto type = std::dynamic_pointer_cast<refhost::RefVariableType>(variable->type_record)) {
      type->entries.clear();
      type->bits.clear();
    }
  }
  model.Compute(item);
}

bool Recompute(refhost::Model& model, host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = model.item_list().Lookup(kind, name);
  if (!item) return false;
  Recompute(model, item);
  return true;
}

host::ItemPtr Computed(refhost::Model& model, host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = model.item_list().Lookup(kind, name);
  if (!item) return nullptr;
  if (refhost::RefItemState* state = refhost::StateOf(item); state && !state->computed) {
    model.Compute(item);
  }
  return item;
}

}  // namespace device
