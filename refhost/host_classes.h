/*
 * Creates every object of the reference host and gives each a fresh id from one counter, so ids
 * follow the order of creation. The component reaches it through the host::HostClasses factory
 * methods, and each of them goes through New. New builds the object inside a HostObjectCreation
 * scope, counts it, and records the creation in the journal with the new id as the result when the
 * journal is on. Objects the host makes for itself use Make directly: they take an id from the
 * same counter but leave no journal entry and are not counted.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/host_classes.h"
#include "refhost/allocation_count.h"
#include "refhost/command_objects.h"
#include "refhost/journal.h"
#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"

namespace refhost {

// The reference host's creatable classes. Every object gets the next id; objects the component
// creates are journaled as "HostClasses.NewX() -> #id".
class HostClassesImpl final : public host::HostClasses {
 public:
  // Only a pointer is kept, so the journal must outlive this object. Every object made here is
  // constructed with the same journal.
  explicit HostClassesImpl(Journal& journal) : journal_(&journal) {}

  // Creates an object without journaling it (objects the host itself makes).
  template <typename T>
  std::shared_ptr<T> Make() {
    // The id is taken before construction, so the object is built already knowing it. Because ids
    // start at 1, the first object made is #1.
    const ObjectId id = NextId();
    // Classes constructible from (Journal&, ObjectId, HostClassesImpl&), such as RefCommand,
    // receive this factory as well. All other classes receive only the journal and the id.
    if constexpr (std::is_constructible_v<T, Journal&, ObjectId, HostClassesImpl&>) {
      return std::make_shared<T>(*journal_, id, *this);
    } else {
      return std::make_shared<T>(*journal_, id);
    }
  }

  host::ItemReferencePtr NewItemReference() override {
    return New<RefItemReference>("NewItemReference");
  }
  host::ReferenceListPtr NewReferenceList() override {
    return New<RefReferenceList>("NewReferenceList");
  }
  host::VariablePtr NewVariable() override { return New<RefVariable>("NewVariable"); }
  host::VariableTypePtr NewVariableType() override {
    return New<RefVariableType>("NewVariableType");
  }
  host::EnumValuePtr NewEnumValue() override { return New<RefEnumValue>("NewEnumValue"); }
  host::BitEnumValuePtr NewBitEnumValue() override {
    return New<RefBitEnumValue>("NewBitEnumValue");
  }
  host::StatusClassesPtr NewStatusClasses() override {
    return New<RefStatusClasses>("NewStatusClasses");
  }
  host::OutputStatusListPtr NewOutputStatusList() override {
    return New<RefOutputStatusList>("NewOutputStatusList");
  }
  host::OutputStatusPtr NewOutputStatus() override {
    return New<RefOutputStatus>("NewOutputStatus");
  }
  host::IndexValueListPtr NewIndexValueList() override {
    return New<RefIndexValueList>("NewIndexValueList");
  }
  host::CommandPtr NewCommand() override { return New<RefCommand>("NewCommand"); }
  host::TransactionPtr NewTransaction() override { return New<RefTransaction>("NewTransaction"); }
  host::DataItemListPtr NewDataItemList() override {
    return New<RefDataItemList>("NewDataItemList");
  }
  host::DataItemPtr NewDataItem() override { return New<RefDataItem>("NewDataItem"); }
  host::ResponseCodeListPtr NewResponseCodeList() override {
    return New<RefResponseCodeList>("NewResponseCodeList");
  }
  host::ResponseCodePtr NewResponseCode() override {
    return New<RefResponseCode>("NewResponseCode");
  }
  host::MenuPtr NewMenu() override { return New<RefMenu>("NewMenu"); }
  host::MenuItemListPtr NewMenuItemList() override {
    return New<RefMenuItemList>("NewMenuItemList");
  }
  host::MenuItemPtr NewMenuItem() override { return New<RefMenuItem>("NewMenuItem"); }
  host::MethodPtr NewMethod() override { return New<RefMethod>("NewMethod"); }
  host::MethodBufferPtr NewMethodBuffer() override {
    return New<RefMethodBuffer>("NewMethodBuffer");
  }
  host::CollectionPtr NewCollection() override { return New<RefCollection>("NewCollection"); }
  host::CollectionMemberListPtr NewCollectionMemberList() override {
    return New<RefCollectionMemberList>("NewCollectionMemberList");
  }
  host::CollectionMemberPtr NewCollectionMember() override {
    return New<RefCollectionMember>("NewCollectionMember");
  }
  host::ItemArrayPtr NewItemArray() override { return New<RefItemArray>("NewItemArray"); }
  host::ItemArrayElementListPtr NewItemArrayElementList() override {
    return New<RefItemArrayElementList>("NewItemArrayElementList");
  }
  host::ItemArrayElementPtr NewItemArrayElement() override {
    return New<RefItemArrayElement>("NewItemArrayElement");
  }
  host::RefreshRelationPtr NewRefreshRelation() override {
    return New<RefRefreshRelation>("NewRefreshRelation");
  }
  host::RelationItemListPtr NewRelationItemList() override {
    return New<RefRelationItemList>("NewRelationItemList");
  }

  // Pre-increments, so id 0 is never handed out. That keeps ObjectId{} free to mean "no object" as
  // a target, argument or result in journal entries.
  ObjectId NextId() { return ObjectId{++last_id_}; }

  // How many objects the component has created through these classes.
  std::uint64_t created() const { return created_; }

 private:
  template <typename T>
  std::shared_ptr<T> New(std::string_view what) {
    std::shared_ptr<T> object;
    {
      // The inner scope limits the HostObjectCreation guard to the construction itself. Counting
      // and journaling happen after the guard ends.
      const HostObjectCreation creating;
      object = Make<T>();
    }
    ++created_;
    // Checked before the call string is built, so a disabled journal costs no string work. Record
    // would drop the entry anyway.
    if (journal_->enabled()) {
      std::string call = "HostClasses.";
      call += what;
      // The target ObjectId{} marks the factory as the callee, so the entry prints as
      // "HostClasses.NewX() -> #id" with no id before the dot.
      journal_->Record(ObjectId{}, call, {}, object->id());
    }
    return object;
  }

  Journal* journal_;
  std::uint32_t last_id_ = 0;
  // Counts only creations that go through New. Objects made with Make, such as GetAbortMethods'
  // references, are not included.
  std::uint64_t created_ = 0;
};

}  // namespace refhost
