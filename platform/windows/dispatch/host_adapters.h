#pragma once

// The host's interfaces (host/) over host objects that arrive as IDispatch: every operation
// becomes a late-bound call of the member of the same name (docs/windows.md has the mapping).
// Each function returns null for Nothing.

#include <windows.h>

#include <oaidl.h>

#include <memory>

#include "host/host_classes.h"
#include "host/item_model.h"
#include "platform/windows/com/com_ref.h"

namespace platform::windows {

using Dispatch = ComRef<IDispatch>;

std::unique_ptr<host::Kernel> AdaptKernel(Dispatch object);
std::unique_ptr<host::ComponentModel> AdaptComponentModel(Dispatch object);
std::unique_ptr<host::HostClasses> AdaptHostClasses(Dispatch object);

host::ItemReferencePtr AdaptItemReference(Dispatch object);
host::ItemPtr AdaptItem(Dispatch object);
host::ItemListPtr AdaptItemList(Dispatch object);
host::ReferenceListPtr AdaptReferenceList(Dispatch object);
host::ErrorLogPtr AdaptErrorLog(Dispatch object);

host::VariablePtr AdaptVariable(Dispatch object);
host::VariableTypePtr AdaptVariableType(Dispatch object);
host::EnumValuePtr AdaptEnumValue(Dispatch object);
host::BitEnumValuePtr AdaptBitEnumValue(Dispatch object);
host::StatusClassesPtr AdaptStatusClasses(Dispatch object);
host::OutputStatusListPtr AdaptOutputStatusList(Dispatch object);
host::OutputStatusPtr AdaptOutputStatus(Dispatch object);
host::ClassFlagsPtr AdaptClassFlags(Dispatch object);
host::IndexValueListPtr AdaptIndexValueList(Dispatch object);

host::CommandPtr AdaptCommand(Dispatch object);
host::TransactionListPtr AdaptTransactionList(Dispatch object);
host::TransactionPtr AdaptTransaction(Dispatch object);
host::DataItemListPtr AdaptDataItemList(Dispatch object);
host::DataItemPtr AdaptDataItem(Dispatch object);
host::ResponseCodeListPtr AdaptResponseCodeList(Dispatch object);
host::ResponseCodePtr AdaptResponseCode(Dispatch object);

host::MethodPtr AdaptMethod(Dispatch object);
host::MethodClassFlagsPtr AdaptMethodClassFlags(Dispatch object);
host::MethodBufferPtr AdaptMethodBuffer(Dispatch object);
host::MethodBuiltinsPtr AdaptMethodBuiltins(Dispatch object);

host::MenuPtr AdaptMenu(Dispatch object);
host::MenuItemListPtr AdaptMenuItemList(Dispatch object);
host::MenuItemPtr AdaptMenuItem(Dispatch object);
host::CollectionPtr AdaptCollection(Dispatch object);
host::CollectionMemberListPtr AdaptCollectionMemberList(Dispatch object);
host::CollectionMemberPtr AdaptCollectionMember(Dispatch object);
host::ItemArrayPtr AdaptItemArray(Dispatch object);
host::ItemArrayElementListPtr AdaptItemArrayElementList(Dispatch object);
host::ItemArrayElementPtr AdaptItemArrayElement(Dispatch object);
host::RefreshRelationPtr AdaptRefreshRelation(Dispatch object);
host::RelationItemListPtr AdaptRelationItemList(Dispatch object);

// The item object of a Compute… operation of `kind`, as that kind's class when the object
// answers the members that set the class apart (docs/windows.md), otherwise as an object of no
// kind, which the component leaves alone.
host::ObjectPtr AdaptItemObject(Dispatch object, host::ItemKind kind);

}  // namespace platform::windows
