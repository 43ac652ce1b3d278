/*
 * Declares the reference host's objects that the component fills in to define a command. A command
 * holds its number and operation, one transaction list and a response code list. Each transaction
 * holds a request and a reply data item list. Data items and response codes keep each attribute as
 * an optional field that stays empty until its setter runs. Every list keeps its entries in a
 * vector.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/command.h"
#include "refhost/item.h"

namespace refhost {

class HostClassesImpl;
class RefTransactionList;

// RefCommand is the only class here whose constructor takes the HostClassesImpl.
// HostClassesImpl::Make detects that constructor and passes itself as the third argument. Being a
// RefItem as well gives it the generic item view, including Reference and the As casts.
class RefCommand final : public host::Command, public RefItem<RefCommand> {
 public:
  RefCommand(Journal& journal, ObjectId id, HostClassesImpl& classes);

  void Number(std::int32_t number) override;
  void Operation(std::int32_t operation) override;
  host::TransactionListPtr Transactions() override;
  host::ResponseCodeListPtr ResponseCodes() override;
  void ResponseCodes(host::ResponseCodeListPtr list) override;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;

  // Optional, so a number or operation the component never set can be told apart from an explicit
  // 0.
  std::optional<std::int32_t> number;
  std::optional<std::int32_t> operation;
  std::shared_ptr<RefTransactionList> transactions;  // the host's list, never replaced
  host::ResponseCodeListPtr response_codes;
};

class RefTransactionList final : public host::TransactionList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::TransactionPtr transaction) override;
  std::vector<host::TransactionPtr> transactions;
};

class RefTransaction final : public host::Transaction, public RefObject {
 public:
  using RefObject::RefObject;
  void Number(std::int32_t number) override;
  host::DataItemListPtr Request() override;
  void Request(host::DataItemListPtr list) override;
  host::DataItemListPtr Reply() override;
  void Reply(host::DataItemListPtr list) override;

  std::optional<std::int32_t> number;
  host::DataItemListPtr request;
  host::DataItemListPtr reply;
};

class RefDataItemList final : public host::DataItemList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::DataItemPtr item, std::int32_t position, std::int32_t flag) override;
  std::vector<host::DataItemPtr> items;  // in list order
};

class RefDataItem final : public host::DataItem, public RefObject {
 public:
  using RefObject::RefObject;
  void Type(std::int32_t type) override;
  void Constant(std::int32_t value) override;
  void Reference(host::ItemReferencePtr reference) override;
  void Mask(std::int32_t mask) override;
  void IsIndex(bool value) override;
  void IsInfo(bool value) override;

  // Each attribute is optional, so a reader can tell "never set" from a set 0 or false. For
  // example, a mask left empty differs from a mask set to 0.
  std::optional<std::int32_t> type;
  std::optional<std::int32_t> constant;
  host::ItemReferencePtr reference;
  std::optional<std::int32_t> mask;
  std::optional<bool> is_index;
  std::optional<bool> is_info;
};

class RefResponseCodeList final : public host::ResponseCodeList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::ResponseCodePtr code) override;
  std::vector<host::ResponseCodePtr> codes;
};

class RefResponseCode final : public host::ResponseCode, public RefObject {
 public:
  using RefObject::RefObject;
  void Code(std::int32_t code) override;
  void CodeType(std::int32_t type) override;
  void Description(std::string_view text) override;
  void Help(std::string_view text) override;

  // Stored as owned strings because the setters receive string_view arguments that need not
  // outlive the call.
  std::optional<std::int32_t> code;
  std::optional<std::int32_t> code_type;
  std::optional<std::string> description;
  std::optional<std::string> help;
};

}  // namespace refhost
