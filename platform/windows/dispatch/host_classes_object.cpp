// The host's creatable classes offered as IDispatch: each New… makes a new object of the host.

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

// This is the member table the IDispatch made by MakeHostDispatch serves for a host::HostClasses.
// Each entry pairs a member name with a handler that ignores its arguments and calls the matching
// factory. The Offer overload picked by the returned pointer type turns the new object into an
// IDispatch, which is stored as the object result. The third field is null in every entry. The
// names match those HostClassesAdapter calls, so a host object reached either way answers to the
// same members.
const Member<host::HostClasses> kHostClasses[] = {
    {L"NewItemReference",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewItemReference())); },
     nullptr},
    {L"NewReferenceList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewReferenceList())); },
     nullptr},
    {L"NewVariable",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewVariable())); },
     nullptr},
    {L"NewVariableType",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewVariableType())); },
     nullptr},
    {L"NewEnumValue",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewEnumValue())); },
     nullptr},
    {L"NewBitEnumValue",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewBitEnumValue())); },
     nullptr},
    {L"NewStatusClasses",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewStatusClasses())); },
     nullptr},
    {L"NewOutputStatusList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewOutputStatusList())); },
     nullptr},
    {L"NewOutputStatus",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewOutputStatus())); },
     nullptr},
    {L"NewIndexValueList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewIndexValueList())); },
     nullptr},
    {L"NewCommand",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewCommand())); },
     nullptr},
    {L"NewTransaction",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewTransaction())); },
     nullptr},
    {L"NewDataItemList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewDataItemList())); },
     nullptr},
    {L"NewDataItem",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewDataItem())); },
     nullptr},
    {L"NewResponseCodeList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewResponseCodeList())); },
     nullptr},
    {L"NewResponseCode",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewResponseCode())); },
     nullptr},
    {L"NewMenu", [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewMenu())); },
     nullptr},
    {L"NewMenuItemList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewMenuItemList())); },
     nullptr},
    {L"NewMenuItem",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewMenuItem())); },
     nullptr},
    {L"NewMethod",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewMethod())); }, nullptr},
    {L"NewMethodBuffer",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewMethodBuffer())); },
     nullptr},
    {L"NewCollection",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewCollection())); },
     nullptr},
    {L"NewCollectionMemberList",
     [](host::HostClasses& o, const Args&, Result& r) {
       // Offer is chosen by overload on the returned pointer type. A factory whose pointer type
       // had no Offer overload would not compile here.
       r.Object(Offer(o.NewCollectionMemberList()));
     },
     nullptr},
    {L"NewCollectionMember",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewCollectionMember())); },
     nullptr},
    {L"NewItemArray",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewItemArray())); },
     nullptr},
    {L"NewItemArrayElementList",
     [](host::HostClasses& o, const Args&, Result& r) {
       // This entry is laid out over several lines only for width; it works like every other
       // entry.
       r.Object(Offer(o.NewItemArrayElementList()));
     },
     nullptr},
    {L"NewItemArrayElement",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewItemArrayElement())); },
     nullptr},
    {L"NewRefreshRelation",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewRefreshRelation())); },
     nullptr},
    {L"NewRelationItemList",
     [](host::HostClasses& o, const Args&, Result& r) { r.Object(Offer(o.NewRelationItemList())); },
     nullptr},
};

}  // namespace

// Offers a HostClasses that the caller owns. The aliasing shared_ptr constructor, given an empty
// owner, yields a pointer to classes that shares no ownership and never deletes it. The IDispatch
// returned must therefore not be used after classes is gone. This is the same construction as Lent
// in item_model_objects.cpp, written out here because Lent sits in that file's anonymous
// namespace.
IDispatch* OfferHostClasses(host::HostClasses& classes) {
  // OfferComponentModel's Classes member uses this, because ComponentModel::Classes hands back a
  // reference and not an owning pointer.
  return MakeHostDispatch<host::HostClasses>(
      std::shared_ptr<host::HostClasses>(std::shared_ptr<host::HostClasses>(), &classes),
      kHostClasses);
}

}  // namespace platform::windows
