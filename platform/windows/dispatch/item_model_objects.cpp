// The shared item model offered as IDispatch.

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

// Makes a shared_ptr that points at object but, through the aliasing constructor with an empty
// owner, owns nothing and never deletes it. An IDispatch built on it must not outlive object.
template <typename T>
std::shared_ptr<T> Lent(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

// Member tables for the item model, read by the IDispatch that MakeHostDispatch builds. Arguments
// are read by index in the same order the adapters in item_model_adapters.cpp pass them.
const Member<host::ItemReference> kItemReference[] = {
    {L"SetReference",
     [](host::ItemReference& o, const Args& a, Result&) {
       // Argument 0 is the name and argument 1 the kind, as ItemReferenceAdapter::SetReference
       // sends them. The Long is cast to ItemKind unchecked.
       o.SetReference(a.Text(0), static_cast<host::ItemKind>(a.Long(1)));
     },
     nullptr},
    {L"Name", [](host::ItemReference& o, const Args&, Result& r) { r.Text(o.Name()); }, nullptr},
    {L"Kind",
     [](host::ItemReference& o, const Args&, Result& r) {
       // The kind goes back as a 32-bit Long, the type ItemReferenceAdapter::Kind reads it as.
       r.Long(static_cast<std::int32_t>(o.Kind()));
     },
     nullptr},
};

const Member<host::Item> kItem[] = {
    {L"Reference", [](host::Item& o, const Args&, Result& r) { r.Object(Offer(o.Reference())); },
     nullptr},
    {L"AsVariable", [](host::Item& o, const Args&, Result& r) { r.Object(Offer(o.AsVariable())); },
     nullptr},
    {L"AsMethod", [](host::Item& o, const Args&, Result& r) { r.Object(Offer(o.AsMethod())); },
     nullptr},
    {L"AsItemArray",
     [](host::Item& o, const Args&, Result& r) { r.Object(Offer(o.AsItemArray())); }, nullptr},
    {L"AsCollection",
     [](host::Item& o, const Args&, Result& r) { r.Object(Offer(o.AsCollection())); }, nullptr},
};

// ObjectArg unwraps the object argument back to the host interface named in its template argument:
// Item for Add, ItemReference for Find.
const Member<host::ItemList> kItemList[] = {
    {L"Add", [](host::ItemList& o, const Args& a, Result&) { o.Add(ObjectArg<host::Item>(a, 0)); },
     nullptr},
    {L"Find",
     [](host::ItemList& o, const Args& a, Result& r) {
       r.Object(Offer(o.Find(ObjectArg<host::ItemReference>(a, 0))));
     },
     nullptr},
};

const Member<host::ReferenceList> kReferenceList[] = {
    {L"Add",
     [](host::ReferenceList& o, const Args& a, Result&) {
       // Argument 0 is the reference, argument 1 the position and argument 2 the flag.
       o.Add(ObjectArg<host::ItemReference>(a, 0), a.Long(1), a.Long(2));
     },
     nullptr},
};

const Member<host::ErrorLog> kErrorLog[] = {
    {L"Add", [](host::ErrorLog& o, const Args& a, Result&) { o.Add(a.Text(0)); }, nullptr},
};

const Member<host::Kernel> kKernel[] = {
    {L"GetVariable",
     [](host::Kernel& o, const Args& a, Result& r) {
       r.Object(Offer(o.GetVariable(ObjectArg<host::ItemReference>(a, 0))));
     },
     nullptr},
    {L"GetItemArray",
     [](host::Kernel& o, const Args& a, Result& r) {
       r.Object(Offer(o.GetItemArray(ObjectArg<host::ItemReference>(a, 0))));
     },
     nullptr},
    {L"GetCollection",
     [](host::Kernel& o, const Args& a, Result& r) {
       r.Object(Offer(o.GetCollection(ObjectArg<host::ItemReference>(a, 0))));
     },
     nullptr},
    {L"GetArrayElement",
     [](host::Kernel& o, const Args& a, Result& r) {
       // Argument 0 must unwrap to an ItemArray. Argument 1 passes through as a variant index, the
       // same as KernelAdapter::GetArrayElement sends it.
       r.Object(Offer(o.GetArrayElement(ObjectArg<host::ItemArray>(a, 0), a.Value(1))));
     },
     nullptr},
    {L"GetCollectionMember",
     [](host::Kernel& o, const Args& a, Result& r) {
       r.Object(Offer(o.GetCollectionMember(ObjectArg<host::Collection>(a, 0), a.Text(1))));
     },
     nullptr},
    {L"GetMethod",
     [](host::Kernel& o, const Args& a, Result& r) {
       r.Object(Offer(o.GetMethod(ObjectArg<host::ItemReference>(a, 0))));
     },
     nullptr},
};

const Member<host::ComponentModel> kComponentModel[] = {
    {L"Items", [](host::ComponentModel& o, const Args&, Result& r) { r.Object(Offer(o.Items())); },
     nullptr},
    {L"GetBuiltins",
     [](host::ComponentModel& o, const Args& a, Result& r) {
       // The first argument may be any host object, so it is unwrapped as host::Object and not as
       // a particular item class.
       r.Object(Offer(o.GetBuiltins(ObjectArg<host::Object>(a, 0), a.Text(1))));
     },
     nullptr},
    {L"ErrorLog",
     [](host::ComponentModel& o, const Args&, Result& r) { r.Object(Offer(o.ErrorLog())); },
     nullptr},
    {L"Classes",
     [](host::ComponentModel& o, const Args&, Result& r) {
       // Classes hands back a reference owned by the model. It is offered through OfferHostClasses
       // as a lent object, not through Offer, so it is valid only while the model is.
       r.Object(OfferHostClasses(o.Classes()));
     },
     nullptr},
};

// Any other object: one with no members.
const std::span<const Member<host::Object>> kNoMembers;

}  // namespace

// The kernel, model and list arrive by reference and are offered through Lent. The IDispatch
// shares no ownership and is good only while the caller keeps them.
IDispatch* OfferKernel(host::Kernel& kernel) {
  return MakeHostDispatch<host::Kernel>(Lent(kernel), kKernel);
}
IDispatch* OfferComponentModel(host::ComponentModel& model) {
  return MakeHostDispatch<host::ComponentModel>(Lent(model), kComponentModel);
}
// This and Offer(ReferenceListPtr) serve the same kReferenceList table. They differ only in
// whether the IDispatch shares ownership.
IDispatch* OfferReferenceList(host::ReferenceList& list) {
  return MakeHostDispatch<host::ReferenceList>(Lent(list), kReferenceList);
}

// The casts are tried in a fixed order and the first match wins. An object that implements several
// of these interfaces is offered as the first of Variable, Command, Menu, Method, Collection,
// ItemArray, RefreshRelation.
IDispatch* OfferItemObject(const host::ObjectPtr& object) {
  if (auto variable = std::dynamic_pointer_cast<host::Variable>(object)) return Offer(variable);
  if (auto command = std::dynamic_pointer_cast<host::Command>(object)) return Offer(command);
  if (auto menu = std::dynamic_pointer_cast<host::Menu>(object)) return Offer(menu);
  if (auto method = std::dynamic_pointer_cast<host::Method>(object)) return Offer(method);
  if (auto collection = std::dynamic_pointer_cast<host::Collection>(object)) {
    return Offer(collection);
  }
  if (auto array = std::dynamic_pointer_cast<host::ItemArray>(object)) return Offer(array);
  if (auto relation = std::dynamic_pointer_cast<host::RefreshRelation>(object)) {
    return Offer(relation);
  }
  // An object that matches none of the classes is still offered, with an empty member table, so
  // the caller gets an IDispatch rather than null.
  return MakeHostDispatch<host::Object>(object, kNoMembers);
}

// Each Offer takes its pointer by value and moves it into MakeHostDispatch along with the member
// table for its type.
IDispatch* Offer(host::ItemReferencePtr object) {
  return MakeHostDispatch<host::ItemReference>(std::move(object), kItemReference);
}
IDispatch* Offer(host::ItemPtr object) {
  return MakeHostDispatch<host::Item>(std::move(object), kItem);
}
IDispatch* Offer(host::ItemListPtr object) {
  return MakeHostDispatch<host::ItemList>(std::move(object), kItemList);
}
IDispatch* Offer(host::ReferenceListPtr object) {
  return MakeHostDispatch<host::ReferenceList>(std::move(object), kReferenceList);
}
IDispatch* Offer(host::ErrorLogPtr object) {
  return MakeHostDispatch<host::ErrorLog>(std::move(object), kErrorLog);
}

}  // namespace platform::windows
