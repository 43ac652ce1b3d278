#include "refhost/recompute.h"

#include "refhost/command_objects.h"
#include "refhost/variable_objects.h"

namespace refhost {

void Recompute(Model& model, const host::ItemPtr& item) {
  if (auto command = std::dynamic_pointer_cast<RefCommand>(item)) {
    if (command->transactions) command->transactions->transactions.clear();
  } else if (auto variable = std::dynamic_pointer_cast<RefVariable>(item)) {
    if (auto type = std::dynamic_pointer_cast<RefVariableType>(variable->type_record)) {
      type->entries.clear();
      type->bits.clear();
    }
  }
  model.Compute(item);
}

bool Recompute(Model& model, host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = model.item_list().Lookup(kind, name);
  if (!item) return false;
  Recompute(model, item);
  return true;
}

host::ItemPtr Computed(Model& model, host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = model.item_list().Lookup(kind, name);
  if (!item) return nullptr;
  if (refhost::RefItemState* state = StateOf(item); state && !state->computed) {
    model.Compute(item);
  }
  return item;
}

host::ItemPtr Current(Model& model, host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = model.item_list().Lookup(kind, name);
  if (!item) return nullptr;
  // A menu's entries may be elements of item arrays or members of collections, which the values
  // choose too (the primary variable follows the current output's assignment).
  if (kind == host::ItemKind::Menu) {
    for (const host::ItemKind through : {host::ItemKind::ItemArray, host::ItemKind::Collection}) {
      for (const host::ItemPtr& holder : model.ItemsOf(through)) Recompute(model, holder);
    }
  }
  Recompute(model, item);
  return item;
}

std::vector<host::Variant> IndexValues(Model& model, std::string_view variable) {
  auto item =
      std::dynamic_pointer_cast<RefVariable>(Computed(model, host::ItemKind::Variable, variable));
  const auto* type = item ? dynamic_cast<const RefVariableType*>(item->type_record.get()) : nullptr;
  const auto* list =
      type ? dynamic_cast<const RefIndexValueList*>(type->index_values.get()) : nullptr;
  return list ? list->values : std::vector<host::Variant>{};
}

}  // namespace refhost
