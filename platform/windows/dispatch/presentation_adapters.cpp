// The host's menu, collection, item-array and refresh-relation classes over late-bound host
// objects.

#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// The operations every item class shares.
template <typename Host>
class ItemAdapter : public Adapter<Host> {
 public:
  using Adapter<Host>::Adapter;
  // The this-> is needed because Adapter<Host> is a dependent base. Without it, name lookup at
  // template definition would not find Call or CallObject.
  void SetReference(host::ItemReferencePtr reference) override {
    // DispatchOf turns the host reference into the object passed as the single argument. The built
    // Arguments are moved into Call.
    this->Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  // The far side answers AsItem with a dispatch object, and AdaptItem wraps it so the caller gets
  // a host Item whose calls go back over dispatch.
  host::ItemPtr AsItem() override { return AdaptItem(this->CallObject(L"AsItem")); }
};

// Label is sent with Put as a property set, matching kMenu, where Label fills only the set slot.
// Items is both read with CallObject and set with Put.
class MenuAdapter final : public ItemAdapter<host::Menu> {
 public:
  using ItemAdapter::ItemAdapter;
  void Label(std::string_view text) override { Put(L"Label", std::move(Arguments().Text(text))); }
  // The returned list is wrapped through AdaptMenuItemList, so adding to it goes back to the far
  // side's list.
  host::MenuItemListPtr Items() override { return AdaptMenuItemList(CallObject(L"Items")); }
  void Items(host::MenuItemListPtr list) override {
    Put(L"Items", std::move(Arguments().Object(DispatchOf(list))));
  }
};

class MenuItemListAdapter final : public Adapter<host::MenuItemList> {
 public:
  using Adapter::Adapter;
  // The far side receives the entry object first, then position and flag as two Longs, in that
  // order.
  void Add(host::MenuItemPtr entry, std::int32_t position, std::int32_t flag) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(entry)).Long(position).Long(flag)));
  }
};

// MenuItemAdapter derives from Adapter, not ItemAdapter, because host::MenuItem has SetReference
// and SetFlag but no AsItem. SetReference is therefore written out here.
class MenuItemAdapter final : public Adapter<host::MenuItem> {
 public:
  using Adapter::Adapter;
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  void SetFlag(std::int32_t index, bool value) override {
    Call(L"SetFlag", std::move(Arguments().Long(index).Boolean(value)));
  }
};

// Collection mirrors the menu shape, with Label set by Put and a Members list both read and
// replaced.
class CollectionAdapter final : public ItemAdapter<host::Collection> {
 public:
  using ItemAdapter::ItemAdapter;
  void Label(std::string_view text) override { Put(L"Label", std::move(Arguments().Text(text))); }
  host::CollectionMemberListPtr Members() override {
    return AdaptCollectionMemberList(CallObject(L"Members"));
  }
  void Members(host::CollectionMemberListPtr list) override {
    Put(L"Members", std::move(Arguments().Object(DispatchOf(list))));
  }
};

class CollectionMemberListAdapter final : public Adapter<host::CollectionMemberList> {
 public:
  using Adapter::Adapter;
  // Add takes only the member object, with no position or flag, unlike the menu and item-array
  // lists.
  void Add(host::CollectionMemberPtr member) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(member))));
  }
};

// Everything here except SetReference is a property set sent with Put.
class CollectionMemberAdapter final : public Adapter<host::CollectionMember> {
 public:
  using Adapter::Adapter;
  void MemberName(std::string_view name) override {
    Put(L"MemberName", std::move(Arguments().Text(name)));
  }
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  void Description(std::string_view text) override {
    Put(L"Description", std::move(Arguments().Text(text)));
  }
  void Help(std::string_view text) override { Put(L"Help", std::move(Arguments().Text(text))); }
};

// ItemArray has Help instead of Label, and its Elements list is read with CallObject and replaced
// with Put.
class ItemArrayAdapter final : public ItemAdapter<host::ItemArray> {
 public:
  using ItemAdapter::ItemAdapter;
  void Help(std::string_view text) override { Put(L"Help", std::move(Arguments().Text(text))); }
  host::ItemArrayElementListPtr Elements() override {
    return AdaptItemArrayElementList(CallObject(L"Elements"));
  }
  void Elements(host::ItemArrayElementListPtr list) override {
    Put(L"Elements", std::move(Arguments().Object(DispatchOf(list))));
  }
};

class ItemArrayElementListAdapter final : public Adapter<host::ItemArrayElementList> {
 public:
  using Adapter::Adapter;
  // Argument order is element, then position, then flag, the same as the menu-item list's Add.
  void Add(host::ItemArrayElementPtr element, std::int32_t position, std::int32_t flag) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(element)).Long(position).Long(flag)));
  }
  std::size_t Count() const override {
    // The far side answers with a signed Long.
    const std::int32_t count = CallLong(L"Count");
    // A zero or negative answer is reported as an empty list. For example, -1 becomes 0, and 3
    // stays 3.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  host::ItemArrayElementPtr At(std::size_t position) const override {
    // The position is narrowed to a 32-bit Long before it is sent, so the far side sees the index
    // in that width.
    return AdaptItemArrayElement(
        CallObject(L"At", std::move(Arguments().Long(static_cast<std::int32_t>(position)))));
  }
};

class ItemArrayElementAdapter final : public Adapter<host::ItemArrayElement> {
 public:
  using Adapter::Adapter;
  void ElementIndex(std::int16_t index) override {
    // The index is sent as a 16-bit Integer, not a Long.
    Put(L"ElementIndex", std::move(Arguments().Integer(index)));
  }
  std::int16_t ElementIndex() const override {
    // The Long answer is narrowed to 16 bits. Values outside that range wrap modulo 65536, so
    // 70000 would come back as 4464.
    return static_cast<std::int16_t>(CallLong(L"ElementIndex"));
  }
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  host::ItemReferencePtr Reference() const override {
    // The stored reference comes back as a dispatch object and is wrapped through
    // AdaptItemReference.
    return AdaptItemReference(CallObject(L"Reference"));
  }
  void Description(std::string_view text) override {
    Put(L"Description", std::move(Arguments().Text(text)));
  }
  void Help(std::string_view text) override { Put(L"Help", std::move(Arguments().Text(text))); }
};

// A refresh relation holds two separate lists of item references, the refreshed items and the
// trigger items. Each list can be read with CallObject and replaced with Put.
class RefreshRelationAdapter final : public ItemAdapter<host::RefreshRelation> {
 public:
  using ItemAdapter::ItemAdapter;
  host::RelationItemListPtr RefreshedItems() override {
    return AdaptRelationItemList(CallObject(L"RefreshedItems"));
  }
  void RefreshedItems(host::RelationItemListPtr list) override {
    Put(L"RefreshedItems", std::move(Arguments().Object(DispatchOf(list))));
  }
  host::RelationItemListPtr TriggerItems() override {
    return AdaptRelationItemList(CallObject(L"TriggerItems"));
  }
  void TriggerItems(host::RelationItemListPtr list) override {
    Put(L"TriggerItems", std::move(Arguments().Object(DispatchOf(list))));
  }
};

class RelationItemListAdapter final : public Adapter<host::RelationItemList> {
 public:
  using Adapter::Adapter;
  // Unlike the other lists, this one collects item references directly rather than dedicated
  // member objects.
  void Add(host::ItemReferencePtr reference) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(reference))));
  }
};

}  // namespace

// Each factory moves the Dispatch into the matching adapter. This is the only way the adapter
// classes above are created, since they sit in an unnamed namespace.
host::MenuPtr AdaptMenu(Dispatch object) {
  return MakeAdapter<MenuAdapter>(std::move(object));
}
host::MenuItemListPtr AdaptMenuItemList(Dispatch object) {
  return MakeAdapter<MenuItemListAdapter>(std::move(object));
}
host::MenuItemPtr AdaptMenuItem(Dispatch object) {
  return MakeAdapter<MenuItemAdapter>(std::move(object));
}
host::CollectionPtr AdaptCollection(Dispatch object) {
  return MakeAdapter<CollectionAdapter>(std::move(object));
}
host::CollectionMemberListPtr AdaptCollectionMemberList(Dispatch object) {
  return MakeAdapter<CollectionMemberListAdapter>(std::move(object));
}
host::CollectionMemberPtr AdaptCollectionMember(Dispatch object) {
  return MakeAdapter<CollectionMemberAdapter>(std::move(object));
}
host::ItemArrayPtr AdaptItemArray(Dispatch object) {
  return MakeAdapter<ItemArrayAdapter>(std::move(object));
}
host::ItemArrayElementListPtr AdaptItemArrayElementList(Dispatch object) {
  return MakeAdapter<ItemArrayElementListAdapter>(std::move(object));
}
host::ItemArrayElementPtr AdaptItemArrayElement(Dispatch object) {
  return MakeAdapter<ItemArrayElementAdapter>(std::move(object));
}
host::RefreshRelationPtr AdaptRefreshRelation(Dispatch object) {
  return MakeAdapter<RefreshRelationAdapter>(std::move(object));
}
host::RelationItemListPtr AdaptRelationItemList(Dispatch object) {
  return MakeAdapter<RelationItemListAdapter>(std::move(object));
}

}  // namespace platform::windows
