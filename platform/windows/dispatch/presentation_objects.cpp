// The host's menu, collection, item-array and refresh-relation classes offered as IDispatch.

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

// SetReference is shared by every table whose host type has a SetReference method. It expects
// argument 0 to be an object offered as an ItemReference.
template <typename T>
void SetReference(T& o, const Args& a, Result&) {
  o.SetReference(ObjectArg<host::ItemReference>(a, 0));
}

// AsItem is shared by the tables whose type can present itself as a host Item. The result is
// offered back as a new dispatch object.
template <typename T>
void AsItem(T& o, const Args&, Result& r) {
  r.Object(Offer(o.AsItem()));
}

// Label fills only the set slot, so reading it fails. Items fills both slots, so it can be read
// and also replaced with another list.
const Member<host::Menu> kMenu[] = {
    {L"SetReference", &SetReference<host::Menu>, nullptr},
    {L"AsItem", &AsItem<host::Menu>, nullptr},
    {L"Label", nullptr, [](host::Menu& o, const Args& a) { o.Label(a.Text(0)); }},
    {L"Items", [](host::Menu& o, const Args&, Result& r) { r.Object(Offer(o.Items())); },
     [](host::Menu& o, const Args& a) { o.Items(ObjectArg<host::MenuItemList>(a, 0)); }},
};

const Member<host::MenuItemList> kMenuItemList[] = {
    {L"Add",
     [](host::MenuItemList& o, const Args& a, Result&) {
       // Argument 0 must be a MenuItem object, followed by position and flag as Longs.
       o.Add(ObjectArg<host::MenuItem>(a, 0), a.Long(1), a.Long(2));
     },
     nullptr},
};

// The menu item table has no AsItem entry, matching MenuItemAdapter, which lacks that method.
const Member<host::MenuItem> kMenuItem[] = {
    {L"SetReference", &SetReference<host::MenuItem>, nullptr},
    {L"SetFlag",
     [](host::MenuItem& o, const Args& a, Result&) { o.SetFlag(a.Long(0), a.Boolean(1)); },
     nullptr},
};

// The collection table has the same shape as kMenu, with Members in place of Items.
const Member<host::Collection> kCollection[] = {
    {L"SetReference", &SetReference<host::Collection>, nullptr},
    {L"AsItem", &AsItem<host::Collection>, nullptr},
    {L"Label", nullptr, [](host::Collection& o, const Args& a) { o.Label(a.Text(0)); }},
    {L"Members", [](host::Collection& o, const Args&, Result& r) { r.Object(Offer(o.Members())); },
     [](host::Collection& o, const Args& a) {
       // The replacement list must be an object offered as a CollectionMemberList.
       o.Members(ObjectArg<host::CollectionMemberList>(a, 0));
     }},
};

const Member<host::CollectionMemberList> kCollectionMemberList[] = {
    {L"Add",
     [](host::CollectionMemberList& o, const Args& a, Result&) {
       o.Add(ObjectArg<host::CollectionMember>(a, 0));
     },
     nullptr},
};

// MemberName, Description and Help can only be set. SetReference is the only entry in this table
// that is invoked as a call.
const Member<host::CollectionMember> kCollectionMember[] = {
    {L"MemberName", nullptr,
     [](host::CollectionMember& o, const Args& a) { o.MemberName(a.Text(0)); }},
    {L"SetReference", &SetReference<host::CollectionMember>, nullptr},
    {L"Description", nullptr,
     [](host::CollectionMember& o, const Args& a) { o.Description(a.Text(0)); }},
    {L"Help", nullptr, [](host::CollectionMember& o, const Args& a) { o.Help(a.Text(0)); }},
};

// ItemArray has Help rather than Label, and its Elements entry can be read and replaced.
const Member<host::ItemArray> kItemArray[] = {
    {L"SetReference", &SetReference<host::ItemArray>, nullptr},
    {L"AsItem", &AsItem<host::ItemArray>, nullptr},
    {L"Help", nullptr, [](host::ItemArray& o, const Args& a) { o.Help(a.Text(0)); }},
    {L"Elements", [](host::ItemArray& o, const Args&, Result& r) { r.Object(Offer(o.Elements())); },
     [](host::ItemArray& o, const Args& a) {
       o.Elements(ObjectArg<host::ItemArrayElementList>(a, 0));
     }},
};

const Member<host::ItemArrayElementList> kItemArrayElementList[] = {
    {L"Add",
     [](host::ItemArrayElementList& o, const Args& a, Result&) {
       // The argument order is element object, then position and flag as Longs, the same as
       // kMenuItemList.
       o.Add(ObjectArg<host::ItemArrayElement>(a, 0), a.Long(1), a.Long(2));
     },
     nullptr},
    {L"Count",
     [](host::ItemArrayElementList& o, const Args&, Result& r) {
       // Count is narrowed to a 32-bit Long for the caller.
       r.Long(static_cast<std::int32_t>(o.Count()));
     },
     nullptr},
    {L"At",
     [](host::ItemArrayElementList& o, const Args& a, Result& r) {
       const std::int32_t position = a.Long(0);
       // The index is checked against Count before At is called. With a count of 3, positions 0 to
       // 2 pass, while 3 or -1 fail with DISP_E_BADINDEX.
       if (position < 0 || static_cast<std::size_t>(position) >= o.Count()) {
         throw ComError(DISP_E_BADINDEX, "At");
       }
       // Once checked, the position is widened back to size_t, and the element is offered as its
       // own dispatch object.
       r.Object(Offer(o.At(static_cast<std::size_t>(position))));
     },
     nullptr},
};

// ElementIndex travels as a 16-bit Integer both when read and when set.
const Member<host::ItemArrayElement> kItemArrayElement[] = {
    {L"ElementIndex",
     [](host::ItemArrayElement& o, const Args&, Result& r) { r.Integer(o.ElementIndex()); },
     [](host::ItemArrayElement& o, const Args& a) { o.ElementIndex(a.Integer(0)); }},
    {L"SetReference", &SetReference<host::ItemArrayElement>, nullptr},
    {L"Reference",
     [](host::ItemArrayElement& o, const Args&, Result& r) { r.Object(Offer(o.Reference())); },
     nullptr},
    {L"Description", nullptr,
     [](host::ItemArrayElement& o, const Args& a) { o.Description(a.Text(0)); }},
    {L"Help", nullptr, [](host::ItemArrayElement& o, const Args& a) { o.Help(a.Text(0)); }},
};

// RefreshedItems and TriggerItems each fill both slots, so each list can be read and also replaced
// by another RelationItemList object.
const Member<host::RefreshRelation> kRefreshRelation[] = {
    {L"SetReference", &SetReference<host::RefreshRelation>, nullptr},
    {L"AsItem", &AsItem<host::RefreshRelation>, nullptr},
    {L"RefreshedItems",
     [](host::RefreshRelation& o, const Args&, Result& r) { r.Object(Offer(o.RefreshedItems())); },
     [](host::RefreshRelation& o, const Args& a) {
       o.RefreshedItems(ObjectArg<host::RelationItemList>(a, 0));
     }},
    {L"TriggerItems",
     [](host::RefreshRelation& o, const Args&, Result& r) { r.Object(Offer(o.TriggerItems())); },
     [](host::RefreshRelation& o, const Args& a) {
       o.TriggerItems(ObjectArg<host::RelationItemList>(a, 0));
     }},
};

const Member<host::RelationItemList> kRelationItemList[] = {
    {L"Add",
     [](host::RelationItemList& o, const Args& a, Result&) {
       // Entries are plain item references, so argument 0 must be an object offered as an
       // ItemReference.
       o.Add(ObjectArg<host::ItemReference>(a, 0));
     },
     nullptr},
};

}  // namespace

// Each overload moves the host pointer into a dispatch object tied to its table, so only the names
// listed there are reachable.
IDispatch* Offer(host::MenuPtr object) {
  return MakeHostDispatch<host::Menu>(std::move(object), kMenu);
}
IDispatch* Offer(host::MenuItemListPtr object) {
  return MakeHostDispatch<host::MenuItemList>(std::move(object), kMenuItemList);
}
IDispatch* Offer(host::MenuItemPtr object) {
  return MakeHostDispatch<host::MenuItem>(std::move(object), kMenuItem);
}
IDispatch* Offer(host::CollectionPtr object) {
  return MakeHostDispatch<host::Collection>(std::move(object), kCollection);
}
IDispatch* Offer(host::CollectionMemberListPtr object) {
  return MakeHostDispatch<host::CollectionMemberList>(std::move(object), kCollectionMemberList);
}
IDispatch* Offer(host::CollectionMemberPtr object) {
  return MakeHostDispatch<host::CollectionMember>(std::move(object), kCollectionMember);
}
IDispatch* Offer(host::ItemArrayPtr object) {
  return MakeHostDispatch<host::ItemArray>(std::move(object), kItemArray);
}
IDispatch* Offer(host::ItemArrayElementListPtr object) {
  return MakeHostDispatch<host::ItemArrayElementList>(std::move(object), kItemArrayElementList);
}
IDispatch* Offer(host::ItemArrayElementPtr object) {
  return MakeHostDispatch<host::ItemArrayElement>(std::move(object), kItemArrayElement);
}
IDispatch* Offer(host::RefreshRelationPtr object) {
  return MakeHostDispatch<host::RefreshRelation>(std::move(object), kRefreshRelation);
}
IDispatch* Offer(host::RelationItemListPtr object) {
  return MakeHostDispatch<host::RelationItemList>(std::move(object), kRelationItemList);
}

}  // namespace platform::windows
