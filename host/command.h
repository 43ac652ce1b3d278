/*
 * Interfaces through which the component describes a device command to the host. A Command carries
 * a number, an operation from the kOperation constants, a list of Transactions and a list of
 * ResponseCodes. Each Transaction has request and reply DataItemLists, and each DataItem is either
 * a constant or a reference to another item, with a mask and index and info flags. Of these
 * classes only Command derives from Object, so it alone can stand as the obj of a Compute…
 * operation; the rest are parts reached through it.
 */
#pragma once

// The host's command classes.

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/item_model.h"

namespace host {

class Command;
class TransactionList;
class Transaction;
class DataItemList;
class DataItem;
class ResponseCodeList;
class ResponseCode;

using CommandPtr = std::shared_ptr<Command>;
using TransactionListPtr = std::shared_ptr<TransactionList>;
using TransactionPtr = std::shared_ptr<Transaction>;
using DataItemListPtr = std::shared_ptr<DataItemList>;
using DataItemPtr = std::shared_ptr<DataItem>;
using ResponseCodeListPtr = std::shared_ptr<ResponseCodeList>;
using ResponseCodePtr = std::shared_ptr<ResponseCode>;

// Command operations.
inline constexpr std::int32_t kOperationRead = 0;
inline constexpr std::int32_t kOperationWrite = 1;
inline constexpr std::int32_t kOperationCommand = 2;

// Data item types.
inline constexpr std::int32_t kDataItemConstant = 0;
inline constexpr std::int32_t kDataItemReference = 1;

class Command : public Object {
 public:
  virtual void Number(std::int32_t number) = 0;
  virtual void Operation(std::int32_t operation) = 0;
  virtual TransactionListPtr Transactions() = 0;
  virtual ResponseCodeListPtr ResponseCodes() = 0;
  virtual void ResponseCodes(ResponseCodeListPtr list) = 0;
  // SetReference gives the command its name and kind; AsItem returns its generic Item view, the
  // form that ItemList::Add takes.
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
};

class TransactionList {
 public:
  virtual ~TransactionList() = default;
  virtual void Add(TransactionPtr transaction) = 0;
};

class Transaction {
 public:
  virtual ~Transaction() = default;
  virtual void Number(std::int32_t number) = 0;
  virtual DataItemListPtr Request() = 0;
  // Each list has a getter and a setter, so a list can be filled in place or replaced by one made
  // with NewDataItemList.
  virtual void Request(DataItemListPtr list) = 0;
  virtual DataItemListPtr Reply() = 0;
  virtual void Reply(DataItemListPtr list) = 0;
};

// With position 1 the item goes in front of those added before; with position 0 it is appended.
class DataItemList {
 public:
  virtual ~DataItemList() = default;
  virtual void Add(DataItemPtr item, std::int32_t position, std::int32_t flag) = 0;
};

class DataItem {
 public:
  virtual ~DataItem() = default;
  virtual void Type(std::int32_t type) = 0;
  virtual void Constant(std::int32_t value) = 0;
  // Null leaves the item without a reference.
  virtual void Reference(ItemReferencePtr reference) = 0;
  virtual void Mask(std::int32_t mask) = 0;
  virtual void IsIndex(bool value) = 0;
  virtual void IsInfo(bool value) = 0;
};

class ResponseCodeList {
 public:
  virtual ~ResponseCodeList() = default;
  virtual void Add(ResponseCodePtr code) = 0;
};

class ResponseCode {
 public:
  virtual ~ResponseCode() = default;
  virtual void Code(std::int32_t code) = 0;
  virtual void CodeType(std::int32_t type) = 0;
  virtual void Description(std::string_view text) = 0;
  virtual void Help(std::string_view text) = 0;
};

}  // namespace host
