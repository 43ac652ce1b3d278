#pragma once

#include <span>
#include <string_view>

#include "host/host_classes.h"
#include "host/item_model.h"

namespace frame {

// Registers one item shell per name, in order: a new item object (from `create`) and a new
// reference set to (name, kind); the reference goes to `also` (CommandList, RelationList) with
// flags 0 and 0 where given, then to the item, and the item's generic view to the model's items.
template <typename Create>
void Register(host::ComponentModel& model, std::span<const std::string_view> names,
              host::ItemKind kind, Create create, host::ReferenceList* also = nullptr) {
  const host::ItemListPtr items = model.Items();
  for (const std::string_view name : names) {
    auto item = create();
    host::ItemReferencePtr reference = model.Classes().NewItemReference();
    reference->SetReference(name, kind);
    if (also != nullptr) also->Add(reference, 0, 0);
    item->SetReference(reference);
    items->Add(item->AsItem());
  }
}

}  // namespace frame
