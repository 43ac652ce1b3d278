#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/item_model.h"
#include "refhost/object.h"

namespace refhost {

class RefItemReference final : public host::ItemReference, public RefObject {
 public:
  using RefObject::RefObject;

  void SetReference(std::string_view name, host::ItemKind kind) override;
  std::string Name() const override;
  host::ItemKind Kind() const override;

  // State as written, for inspection.
  std::string name;
  host::ItemKind kind = host::ItemKind::Variable;
};

// CommandList, RelationList and a variable's action lists.
class RefReferenceList final : public host::ReferenceList, public RefObject {
 public:
  using RefObject::RefObject;

  void Add(host::ItemReferencePtr reference, std::int32_t position, std::int32_t flag) override;

  struct Entry {
    host::ItemReferencePtr reference;
    std::int32_t position;
    std::int32_t flag;
  };
  std::vector<Entry> entries;  // in list order
  std::vector<std::string> Names() const;
};

// The name and kind of a reference as the host reads them (not journaled); empty name and kind
// Variable for a null reference.
std::string NameOf(const host::ItemReferencePtr& reference);
host::ItemKind KindOf(const host::ItemReferencePtr& reference);

}  // namespace refhost
