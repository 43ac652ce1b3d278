#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/presentation.h"
#include "refhost/item.h"

namespace refhost {

class RefMenu final : public host::Menu, public RefItem<RefMenu> {
 public:
  using RefItem<RefMenu>::RefItem;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  void Label(std::string_view text) override;
  host::MenuItemListPtr Items() override;
  void Items(host::MenuItemListPtr list) override;

  std::optional<std::string> label;
  host::MenuItemListPtr items;
};

class RefMenuItemList final : public host::MenuItemList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::MenuItemPtr entry, std::int32_t position, std::int32_t flag) override;
  std::vector<host::MenuItemPtr> entries;
};

class RefMenuItem final : public host::MenuItem, public RefObject {
 public:
  using RefObject::RefObject;
  void SetReference(host::ItemReferencePtr reference) override;
  void SetFlag(std::int32_t index, bool value) override;
  host::ItemReferencePtr reference;
  FlagSet flags;
};

class RefCollection final : public host::Collection, public RefItem<RefCollection> {
 public:
  using RefItem<RefCollection>::RefItem;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  void Label(std::string_view text) override;
  host::CollectionMemberListPtr Members() override;
  void Members(host::CollectionMemberListPtr list) override;

  std::optional<std::string> label;
  host::CollectionMemberListPtr members;
};

class RefCollectionMemberList final : public host::CollectionMemberList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::CollectionMemberPtr member) override;
  std::vector<host::CollectionMemberPtr> members;
};

class RefCollectionMember final : public host::CollectionMember, public RefObject {
 public:
  using RefObject::RefObject;
  void MemberName(std::string_view name) override;
  void SetReference(host::ItemReferencePtr reference) override;
  void Description(std::string_view text) override;
  void Help(std::string_view text) override;

  std::optional<std::string> name;
  host::ItemReferencePtr reference;
  std::optional<std::string> description;
  std::optional<std::string> help;
};

class RefItemArray final : public host::ItemArray, public RefItem<RefItemArray> {
 public:
  using RefItem<RefItemArray>::RefItem;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  void Help(std::string_view text) override;
  host::ItemArrayElementListPtr Elements() override;
  void Elements(host::ItemArrayElementListPtr list) override;

  std::optional<std::string> help;
  host::ItemArrayElementListPtr elements;
};

class RefItemArrayElementList final : public host::ItemArrayElementList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::ItemArrayElementPtr element, std::int32_t position, std::int32_t flag) override;
  std::size_t Count() const override;
  host::ItemArrayElementPtr At(std::size_t position) const override;
  std::vector<host::ItemArrayElementPtr> elements;
};

class RefItemArrayElement final : public host::ItemArrayElement, public RefObject {
 public:
  using RefObject::RefObject;
  void ElementIndex(std::int16_t index) override;
  std::int16_t ElementIndex() const override;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemReferencePtr Reference() const override;
  void Description(std::string_view text) override;
  void Help(std::string_view text) override;

  std::optional<std::int16_t> index;
  host::ItemReferencePtr reference;
  std::optional<std::string> description;
  std::optional<std::string> help;
};

class RefRefreshRelation final : public host::RefreshRelation, public RefItem<RefRefreshRelation> {
 public:
  using RefItem<RefRefreshRelation>::RefItem;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  host::RelationItemListPtr RefreshedItems() override;
  void RefreshedItems(host::RelationItemListPtr list) override;
  host::RelationItemListPtr TriggerItems() override;
  void TriggerItems(host::RelationItemListPtr list) override;

  host::RelationItemListPtr refreshed;
  host::RelationItemListPtr triggers;
};

class RefRelationItemList final : public host::RelationItemList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::ItemReferencePtr reference) override;
  std::vector<host::ItemReferencePtr> references;
};

}  // namespace refhost
