#include "refhost/presentation_objects.h"

namespace refhost {

void RefMenu::SetReference(host::ItemReferencePtr new_reference) {
  Bind("Menu.SetReference", std::move(new_reference));
}
host::ItemPtr RefMenu::AsItem() {
  return ItemView("Menu.AsItem");
}
void RefMenu::Label(std::string_view text) {
  Log("Menu.Label", text);
  label = std::string(text);
}
host::MenuItemListPtr RefMenu::Items() {
  LogReturning("Menu.Items", IdOf(items));
  return items;
}
void RefMenu::Items(host::MenuItemListPtr list) {
  Log("Menu.Items", list);
  items = std::move(list);
}

void RefMenuItemList::Add(host::MenuItemPtr entry, std::int32_t position, std::int32_t flag) {
  Log("MenuItemList.Add", entry, position, flag);
  if (position == 1) {
    entries.insert(entries.begin(), std::move(entry));
  } else {
    entries.push_back(std::move(entry));
  }
}

void RefMenuItem::SetReference(host::ItemReferencePtr new_reference) {
  Log("MenuItem.SetReference", new_reference);
  reference = std::move(new_reference);
}
void RefMenuItem::SetFlag(std::int32_t index, bool value) {
  Log("MenuItem.SetFlag", index, value);
  flags.Set(index, value);
}

void RefCollection::SetReference(host::ItemReferencePtr new_reference) {
  Bind("Collection.SetReference", std::move(new_reference));
}
host::ItemPtr RefCollection::AsItem() {
  return ItemView("Collection.AsItem");
}
void RefCollection::Label(std::string_view text) {
  Log("Collection.Label", text);
  label = std::string(text);
}
host::CollectionMemberListPtr RefCollection::Members() {
  LogReturning("Collection.Members", IdOf(members));
  return members;
}
void RefCollection::Members(host::CollectionMemberListPtr list) {
  Log("Collection.Members", list);
  members = std::move(list);
}

void RefCollectionMemberList::Add(host::CollectionMemberPtr member) {
  Log("CollectionMemberList.Add", member);
  members.push_back(std::move(member));
}

void RefCollectionMember::MemberName(std::string_view new_name) {
  Log("CollectionMember.MemberName", new_name);
  name = std::string(new_name);
}
void RefCollectionMember::SetReference(host::ItemReferencePtr new_reference) {
  Log("CollectionMember.SetReference", new_reference);
  reference = std::move(new_reference);
}
void RefCollectionMember::Description(std::string_view text) {
  Log("CollectionMember.Description", text);
  description = std::string(text);
}
void RefCollectionMember::Help(std::string_view text) {
  Log("CollectionMember.Help", text);
  help = std::string(text);
}

void RefItemArray::SetReference(host::ItemReferencePtr new_reference) {
  Bind("ItemArray.SetReference", std::move(new_reference));
}
host::ItemPtr RefItemArray::AsItem() {
  return ItemView("ItemArray.AsItem");
}
void RefItemArray::Help(std::string_view text) {
  Log("ItemArray.Help", text);
  help = std::string(text);
}
host::ItemArrayElementListPtr RefItemArray::Elements() {
  LogReturning("ItemArray.Elements", IdOf(elements));
  return elements;
}
void RefItemArray::Elements(host::ItemArrayElementListPtr list) {
  Log("ItemArray.Elements", list);
  elements = std::move(list);
}

void RefItemArrayElementList::Add(host::ItemArrayElementPtr element, std::int32_t position,
                                  std::int32_t flag) {
  Log("ItemArrayElementList.Add", element, position, flag);
  if (position == 1) {
    elements.insert(elements.begin(), std::move(element));
  } else {
    elements.push_back(std::move(element));
  }
}
std::size_t RefItemArrayElementList::Count() const {
  Log("ItemArrayElementList.Count");
  return elements.size();
}
host::ItemArrayElementPtr RefItemArrayElementList::At(std::size_t position) const {
  host::ItemArrayElementPtr element = position < elements.size() ? elements[position] : nullptr;
  LogReturning("ItemArrayElementList.At", IdOf(element), static_cast<std::int32_t>(position));
  return element;
}

void RefItemArrayElement::ElementIndex(std::int16_t new_index) {
  Log("ItemArrayElement.ElementIndex", new_index);
  index = new_index;
}
std::int16_t RefItemArrayElement::ElementIndex() const {
  Log("ItemArrayElement.ElementIndex");
  return index.value_or(0);
}
void RefItemArrayElement::SetReference(host::ItemReferencePtr new_reference) {
  Log("ItemArrayElement.SetReference", new_reference);
  reference = std::move(new_reference);
}
host::ItemReferencePtr RefItemArrayElement::Reference() const {
  LogReturning("ItemArrayElement.Reference", IdOf(reference));
  return reference;
}
void RefItemArrayElement::Description(std::string_view text) {
  Log("ItemArrayElement.Description", text);
  description = std::string(text);
}
void RefItemArrayElement::Help(std::string_view text) {
  Log("ItemArrayElement.Help", text);
  help = std::string(text);
}

void RefRefreshRelation::SetReference(host::ItemReferencePtr new_reference) {
  Bind("RefreshRelation.SetReference", std::move(new_reference));
}
host::ItemPtr RefRefreshRelation::AsItem() {
  return ItemView("RefreshRelation.AsItem");
}
host::RelationItemListPtr RefRefreshRelation::RefreshedItems() {
  LogReturning("RefreshRelation.RefreshedItems", IdOf(refreshed));
  return refreshed;
}
void RefRefreshRelation::RefreshedItems(host::RelationItemListPtr list) {
  Log("RefreshRelation.RefreshedItems", list);
  refreshed = std::move(list);
}
host::RelationItemListPtr RefRefreshRelation::TriggerItems() {
  LogReturning("RefreshRelation.TriggerItems", IdOf(triggers));
  return triggers;
}
void RefRefreshRelation::TriggerItems(host::RelationItemListPtr list) {
  Log("RefreshRelation.TriggerItems", list);
  triggers = std::move(list);
}

void RefRelationItemList::Add(host::ItemReferencePtr reference) {
  Log("RelationItemList.Add", reference);
  references.push_back(std::move(reference));
}

}  // namespace refhost
