/*
 * Abstract factory for every host object the component builds, reached through
 * ComponentModel::Classes(). Each New… operation returns a new object of one class through a
 * shared pointer. The families follow the headers: references and reference lists, variables,
 * commands and their parts, menus, methods, collections, item arrays and refresh relations.
 */
#pragma once

// The host's creatable classes: every object the component creates, it creates here.

#include "host/command.h"
#include "host/item_model.h"
#include "host/method.h"
#include "host/presentation.h"
#include "host/variable.h"

namespace host {

class HostClasses {
 public:
  virtual ~HostClasses() = default;

  virtual ItemReferencePtr NewItemReference() = 0;
  virtual ReferenceListPtr NewReferenceList() = 0;

  virtual VariablePtr NewVariable() = 0;
  virtual VariableTypePtr NewVariableType() = 0;
  virtual EnumValuePtr NewEnumValue() = 0;
  virtual BitEnumValuePtr NewBitEnumValue() = 0;
  virtual StatusClassesPtr NewStatusClasses() = 0;
  virtual OutputStatusListPtr NewOutputStatusList() = 0;
  virtual OutputStatusPtr NewOutputStatus() = 0;
  virtual IndexValueListPtr NewIndexValueList() = 0;

  // A command's parts are made separately. Data items are added to data item lists, those lists
  // are set as a transaction's request or reply, and transactions and response codes are added to
  // the command's lists.
  virtual CommandPtr NewCommand() = 0;
  virtual TransactionPtr NewTransaction() = 0;
  virtual DataItemListPtr NewDataItemList() = 0;
  virtual DataItemPtr NewDataItem() = 0;
  virtual ResponseCodeListPtr NewResponseCodeList() = 0;
  virtual ResponseCodePtr NewResponseCode() = 0;

  virtual MenuPtr NewMenu() = 0;
  virtual MenuItemListPtr NewMenuItemList() = 0;
  virtual MenuItemPtr NewMenuItem() = 0;

  virtual MethodPtr NewMethod() = 0;
  virtual MethodBufferPtr NewMethodBuffer() = 0;

  virtual CollectionPtr NewCollection() = 0;
  virtual CollectionMemberListPtr NewCollectionMemberList() = 0;
  virtual CollectionMemberPtr NewCollectionMember() = 0;

  virtual ItemArrayPtr NewItemArray() = 0;
  virtual ItemArrayElementListPtr NewItemArrayElementList() = 0;
  virtual ItemArrayElementPtr NewItemArrayElement() = 0;

  virtual RefreshRelationPtr NewRefreshRelation() = 0;
  virtual RelationItemListPtr NewRelationItemList() = 0;
};

}  // namespace host
