#include "refhost/references.h"

namespace refhost {

void RefItemReference::SetReference(std::string_view new_name, host::ItemKind new_kind) {
  Log("ItemReference.SetReference", new_name, static_cast<std::int32_t>(new_kind));
  name = std::string(new_name);
  kind = new_kind;
}

std::string RefItemReference::Name() const {
  Log("ItemReference.Name");
  return name;
}

host::ItemKind RefItemReference::Kind() const {
  Log("ItemReference.Kind");
  return kind;
}

void RefReferenceList::Add(host::ItemReferencePtr reference, std::int32_t position,
                           std::int32_t flag) {
  Log("ReferenceList.Add", reference, position, flag);
  Entry entry{std::move(reference), position, flag};
  if (position == 1) {
    entries.insert(entries.begin(), std::move(entry));
  } else {
    entries.push_back(std::move(entry));
  }
}

std::vector<std::string> RefReferenceList::Names() const {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.push_back(NameOf(entry.reference));
  return names;
}

std::string NameOf(const host::ItemReferencePtr& reference) {
  if (!reference) return {};
  if (const auto* ours = dynamic_cast<const RefItemReference*>(reference.get())) return ours->name;
  return reference->Name();
}

host::ItemKind KindOf(const host::ItemReferencePtr& reference) {
  if (!reference) return host::ItemKind::Variable;
  if (const auto* ours = dynamic_cast<const RefItemReference*>(reference.get())) return ours->kind;
  return reference->Kind();
}

}  // namespace refhost
