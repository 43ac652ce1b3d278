#pragma once

// A host's objects (host/ interfaces) offered to the component's DLL as IDispatch, member by
// member as the adapters call them. Each returns a new reference for the caller, or null for
// null.

#include <windows.h>

#include <oaidl.h>

#include "host/host_classes.h"
#include "platform/windows/dispatch/dispatch_server.h"

namespace platform::windows {

// Objects the host lends for one call (the DLL must not keep them past it).
IDispatch* OfferKernel(host::Kernel& kernel);
IDispatch* OfferComponentModel(host::ComponentModel& model);
IDispatch* OfferHostClasses(host::HostClasses& classes);
IDispatch* OfferReferenceList(host::ReferenceList& list);

// An item object as the class it is (variable, command, menu, method, collection, item array,
// refresh relation); any other object is offered with no members.
IDispatch* OfferItemObject(const host::ObjectPtr& object);

IDispatch* Offer(host::ItemReferencePtr object);
IDispatch* Offer(host::ItemPtr object);
IDispatch* Offer(host::ItemListPtr object);
IDispatch* Offer(host::ReferenceListPtr object);
IDispatch* Offer(host::ErrorLogPtr object);

IDispatch* Offer(host::VariablePtr object);
IDispatch* Offer(host::VariableTypePtr object);
IDispatch* Offer(host::EnumValuePtr object);
IDispatch* Offer(host::BitEnumValuePtr object);
IDispatch* Offer(host::StatusClassesPtr object);
IDispatch* Offer(host::OutputStatusListPtr object);
IDispatch* Offer(host::OutputStatusPtr object);
IDispatch* Offer(host::ClassFlagsPtr object);
IDispatch* Offer(host::IndexValueListPtr object);

IDispatch* Offer(host::CommandPtr object);
IDispatch* Offer(host::TransactionListPtr object);
IDispatch* Offer(host::TransactionPtr object);
IDispatch* Offer(host::DataItemListPtr object);
IDispatch* Offer(host::DataItemPtr object);
IDispatch* Offer(host::ResponseCodeListPtr object);
IDispatch* Offer(host::ResponseCodePtr object);

IDispatch* Offer(host::MethodPtr object);
IDispatch* Offer(host::MethodClassFlagsPtr object);
IDispatch* Offer(host::MethodBufferPtr object);
IDispatch* Offer(host::MethodBuiltinsPtr object);

IDispatch* Offer(host::MenuPtr object);
IDispatch* Offer(host::MenuItemListPtr object);
IDispatch* Offer(host::MenuItemPtr object);
IDispatch* Offer(host::CollectionPtr object);
IDispatch* Offer(host::CollectionMemberListPtr object);
IDispatch* Offer(host::CollectionMemberPtr object);
IDispatch* Offer(host::ItemArrayPtr object);
IDispatch* Offer(host::ItemArrayElementListPtr object);
IDispatch* Offer(host::ItemArrayElementPtr object);
IDispatch* Offer(host::RefreshRelationPtr object);
IDispatch* Offer(host::RelationItemListPtr object);

// The host's object of type T behind an argument.
template <typename T>
std::shared_ptr<T> ObjectArg(const Args& arguments, UINT index) {
  return Unwrap<T>(arguments.Object(index));
}

}  // namespace platform::windows
