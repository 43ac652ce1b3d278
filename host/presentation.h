/*
 * Interfaces for the items that arrange other items: menus with entry lists, collections with
 * named members, item arrays with indexed elements, and refresh relations with trigger and
 * refreshed lists. Each top-level class derives from Object and offers SetReference and AsItem, as
 * Command does. Its parts are plain interfaces added to a list that is read from or set on the
 * parent. Only ItemArrayElementList and ItemArrayElement also let what was stored be read back.
 */
#pragma once

// The host's menu, collection, item-array and refresh-relation classes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/item_model.h"

namespace host {

class Menu;
class MenuItemList;
class MenuItem;
class CollectionMemberList;
class CollectionMember;
class ItemArrayElementList;
class ItemArrayElement;
class RefreshRelation;
class RelationItemList;

using MenuPtr = std::shared_ptr<Menu>;
using MenuItemListPtr = std::shared_ptr<MenuItemList>;
using MenuItemPtr = std::shared_ptr<MenuItem>;
using CollectionMemberListPtr = std::shared_ptr<CollectionMemberList>;
using CollectionMemberPtr = std::shared_ptr<CollectionMember>;
using ItemArrayElementListPtr = std::shared_ptr<ItemArrayElementList>;
using ItemArrayElementPtr = std::shared_ptr<ItemArrayElement>;
using RefreshRelationPtr = std::shared_ptr<RefreshRelation>;
using RelationItemListPtr = std::shared_ptr<RelationItemList>;

// Menu entry flags.
inline constexpr std::int32_t kMenuItemDisplayValue = 0;
// These are indices for MenuItem::SetFlag, each switched on or off by its bool rather than bits to
// combine: SetFlag(kMenuItemReadOnly, true) sets index 1.
inline constexpr std::int32_t kMenuItemReadOnly = 1;

class Menu : public Object {
 public:
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  virtual void Label(std::string_view text) = 0;
  virtual MenuItemListPtr Items() = 0;
  // The getter and setter pair lets an entry list be filled in place or replaced by one from
  // NewMenuItemList.
  virtual void Items(MenuItemListPtr list) = 0;
};

class MenuItemList {
 public:
  virtual ~MenuItemList() = default;
  virtual void Add(MenuItemPtr entry, std::int32_t position, std::int32_t flag) = 0;
};

class MenuItem {
 public:
  virtual ~MenuItem() = default;
  // Null leaves the entry with an empty reference.
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual void SetFlag(std::int32_t index, bool value) = 0;
};

class Collection : public Object {
 public:
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  virtual void Label(std::string_view text) = 0;
  virtual CollectionMemberListPtr Members() = 0;
  virtual void Members(CollectionMemberListPtr list) = 0;
};

class CollectionMemberList {
 public:
  virtual ~CollectionMemberList() = default;
  virtual void Add(CollectionMemberPtr member) = 0;
};

class CollectionMember {
 public:
  virtual ~CollectionMember() = default;
  virtual void MemberName(std::string_view name) = 0;
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual void Description(std::string_view text) = 0;
  virtual void Help(std::string_view text) = 0;
};

class ItemArray : public Object {
 public:
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  virtual void Help(std::string_view text) = 0;
  virtual ItemArrayElementListPtr Elements() = 0;
  virtual void Elements(ItemArrayElementListPtr list) = 0;
};

// Enumerable in list order.
class ItemArrayElementList {
 public:
  virtual ~ItemArrayElementList() = default;
  virtual void Add(ItemArrayElementPtr element, std::int32_t position, std::int32_t flag) = 0;
  virtual std::size_t Count() const = 0;
  // Count and At allow a walk over the elements in list order, for instance to find the element
  // whose ElementIndex matches a wanted index.
  virtual ItemArrayElementPtr At(std::size_t position) const = 0;
};

class ItemArrayElement {
 public:
  virtual ~ItemArrayElement() = default;
  // The index is stored as a 16-bit integer, while Kernel::GetArrayElement receives the index as a
  // Variant, as read.
  virtual void ElementIndex(std::int16_t index) = 0;
  virtual std::int16_t ElementIndex() const = 0;
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemReferencePtr Reference() const = 0;
  virtual void Description(std::string_view text) = 0;
  virtual void Help(std::string_view text) = 0;
};

class RefreshRelation : public Object {
 public:
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  virtual RelationItemListPtr RefreshedItems() = 0;
  virtual void RefreshedItems(RelationItemListPtr list) = 0;
  virtual RelationItemListPtr TriggerItems() = 0;
  virtual void TriggerItems(RelationItemListPtr list) = 0;
};

class RelationItemList {
 public:
  virtual ~RelationItemList() = default;
  // Takes only a reference, with no position or flag, unlike ReferenceList::Add.
  virtual void Add(ItemReferencePtr reference) = 0;
};

}  // namespace host
