// The host's creatable classes over a late-bound host object: each New… is a call of the member
// of that name, which returns the new object.

#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// Implements host::HostClasses over a late-bound host object. Each factory calls the host member
// whose name is the method's own, with no arguments, and wraps the returned object with the
// matching Adapt… function. The member names are string literals, so the compiler does not catch a
// misspelled name. Each name must stay the same as the method it serves and as the entries in
// kHostClasses.
class HostClassesAdapter final : public Adapter<host::HostClasses> {
 public:
  using Adapter::Adapter;
  // The object the host returns passes straight to AdaptItemReference. This adapter does no checks
  // of its own, so whatever that function yields for an empty result is what the caller gets.
  host::ItemReferencePtr NewItemReference() override {
    return AdaptItemReference(CallObject(L"NewItemReference"));
  }
  host::ReferenceListPtr NewReferenceList() override {
    return AdaptReferenceList(CallObject(L"NewReferenceList"));
  }
  host::VariablePtr NewVariable() override { return AdaptVariable(CallObject(L"NewVariable")); }
  host::VariableTypePtr NewVariableType() override {
    return AdaptVariableType(CallObject(L"NewVariableType"));
  }
  host::EnumValuePtr NewEnumValue() override { return AdaptEnumValue(CallObject(L"NewEnumValue")); }
  host::BitEnumValuePtr NewBitEnumValue() override {
    return AdaptBitEnumValue(CallObject(L"NewBitEnumValue"));
  }
  host::StatusClassesPtr NewStatusClasses() override {
    return AdaptStatusClasses(CallObject(L"NewStatusClasses"));
  }
  host::OutputStatusListPtr NewOutputStatusList() override {
    return AdaptOutputStatusList(CallObject(L"NewOutputStatusList"));
  }
  host::OutputStatusPtr NewOutputStatus() override {
    return AdaptOutputStatus(CallObject(L"NewOutputStatus"));
  }
  host::IndexValueListPtr NewIndexValueList() override {
    return AdaptIndexValueList(CallObject(L"NewIndexValueList"));
  }
  // NewCommand and NewTransaction create separate host objects. Any link between a command and its
  // transactions is up to the caller.
  host::CommandPtr NewCommand() override { return AdaptCommand(CallObject(L"NewCommand")); }
  host::TransactionPtr NewTransaction() override {
    return AdaptTransaction(CallObject(L"NewTransaction"));
  }
  host::DataItemListPtr NewDataItemList() override {
    return AdaptDataItemList(CallObject(L"NewDataItemList"));
  }
  host::DataItemPtr NewDataItem() override { return AdaptDataItem(CallObject(L"NewDataItem")); }
  host::ResponseCodeListPtr NewResponseCodeList() override {
    return AdaptResponseCodeList(CallObject(L"NewResponseCodeList"));
  }
  host::ResponseCodePtr NewResponseCode() override {
    return AdaptResponseCode(CallObject(L"NewResponseCode"));
  }
  host::MenuPtr NewMenu() override { return AdaptMenu(CallObject(L"NewMenu")); }
  host::MenuItemListPtr NewMenuItemList() override {
    return AdaptMenuItemList(CallObject(L"NewMenuItemList"));
  }
  host::MenuItemPtr NewMenuItem() override { return AdaptMenuItem(CallObject(L"NewMenuItem")); }
  // AdaptMethod wraps the result in the MethodAdapter defined in method_adapters.cpp, and
  // AdaptMethodBuffer wraps it in a MethodBufferAdapter.
  host::MethodPtr NewMethod() override { return AdaptMethod(CallObject(L"NewMethod")); }
  host::MethodBufferPtr NewMethodBuffer() override {
    return AdaptMethodBuffer(CallObject(L"NewMethodBuffer"));
  }
  host::CollectionPtr NewCollection() override {
    return AdaptCollection(CallObject(L"NewCollection"));
  }
  host::CollectionMemberListPtr NewCollectionMemberList() override {
    return AdaptCollectionMemberList(CallObject(L"NewCollectionMemberList"));
  }
  host::CollectionMemberPtr NewCollectionMember() override {
    return AdaptCollectionMember(CallObject(L"NewCollectionMember"));
  }
  host::ItemArrayPtr NewItemArray() override { return AdaptItemArray(CallObject(L"NewItemArray")); }
  host::ItemArrayElementListPtr NewItemArrayElementList() override {
    return AdaptItemArrayElementList(CallObject(L"NewItemArrayElementList"));
  }
  host::ItemArrayElementPtr NewItemArrayElement() override {
    return AdaptItemArrayElement(CallObject(L"NewItemArrayElement"));
  }
  host::RefreshRelationPtr NewRefreshRelation() override {
    return AdaptRefreshRelation(CallObject(L"NewRefreshRelation"));
  }
  host::RelationItemListPtr NewRelationItemList() override {
    return AdaptRelationItemList(CallObject(L"NewRelationItemList"));
  }
};

}  // namespace

// This is the factory ComponentModelAdapter::Classes uses. It returns a unique_ptr, so the
// component model that asked for the classes owns the adapter alone.
std::unique_ptr<host::HostClasses> AdaptHostClasses(Dispatch object) {
  // A null Dispatch gives a null pointer instead of an adapter over nothing. Classes turns that
  // null into an E_POINTER ComError.
  if (!object) return nullptr;
  // The Dispatch is moved into the adapter, so the caller's handle is empty afterwards.
  return std::make_unique<HostClassesAdapter>(std::move(object));
}

}  // namespace platform::windows
