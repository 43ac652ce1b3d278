/*
 * Implements the calls the component makes on the host's command objects. Each setter logs the
 * call to the journal and then stores the value, and each getter logs the id it returns. A
 * command's transaction list is made at construction; transactions hold request and reply data
 * item lists. Lists keep entries in the order Add places them, which DefinitionOf and ItemsOf
 * later read back.
 */
#include "refhost/command_objects.h"

#include "refhost/host_classes.h"

namespace refhost {

// The transaction list is created here, so the component can add transactions without setting a
// list first.
RefCommand::RefCommand(Journal& journal, ObjectId id, HostClassesImpl& classes)
    : RefItem<RefCommand>(journal, id), transactions(classes.Make<RefTransactionList>()) {}

void RefCommand::Number(std::int32_t new_number) {
  // Logging comes before storing, so the journal follows the order of calls.
  Log("Command.Number", new_number);
  number = new_number;
}
void RefCommand::Operation(std::int32_t new_operation) {
  Log("Command.Operation", new_operation);
  operation = new_operation;
}
host::TransactionListPtr RefCommand::Transactions() {
  // The held list itself is returned, so Add on it changes this command's transactions.
  LogReturning("Command.Transactions", IdOf(transactions));
  return transactions;
}
host::ResponseCodeListPtr RefCommand::ResponseCodes() {
  LogReturning("Command.ResponseCodes", IdOf(response_codes));
  return response_codes;
}
void RefCommand::ResponseCodes(host::ResponseCodeListPtr list) {
  Log("Command.ResponseCodes", list);
  response_codes = std::move(list);
}
void RefCommand::SetReference(host::ItemReferencePtr new_reference) {
  // The bound reference is what NameOf later reads for the definition's name.
  Bind("Command.SetReference", std::move(new_reference));
}
host::ItemPtr RefCommand::AsItem() {
  return ItemView("Command.AsItem");
}

void RefTransactionList::Add(host::TransactionPtr transaction) {
  Log("TransactionList.Add", transaction);
  transactions.push_back(std::move(transaction));
}

void RefTransaction::Number(std::int32_t new_number) {
  Log("Transaction.Number", new_number);
  number = new_number;
}
host::DataItemListPtr RefTransaction::Request() {
  LogReturning("Transaction.Request", IdOf(request));
  return request;
}
void RefTransaction::Request(host::DataItemListPtr list) {
  Log("Transaction.Request", list);
  request = std::move(list);
}
host::DataItemListPtr RefTransaction::Reply() {
  LogReturning("Transaction.Reply", IdOf(reply));
  return reply;
}
void RefTransaction::Reply(host::DataItemListPtr list) {
  Log("Transaction.Reply", list);
  reply = std::move(list);
}

void RefDataItemList::Add(host::DataItemPtr item, std::int32_t position, std::int32_t flag) {
  Log("DataItemList.Add", item, position, flag);
  // Position 1 inserts at the front and any other position appends; flag is only logged. For
  // example, Add(a, 0) then Add(b, 1) gives [b, a].
  if (position == 1) {
    items.insert(items.begin(), std::move(item));
  } else {
    items.push_back(std::move(item));
  }
}

// ItemsOf reads the constant only when this type is kDataItemConstant.
void RefDataItem::Type(std::int32_t new_type) {
  Log("DataItem.Type", new_type);
  type = new_type;
}
void RefDataItem::Constant(std::int32_t value) {
  Log("DataItem.Constant", value);
  constant = value;
}
void RefDataItem::Reference(host::ItemReferencePtr new_reference) {
  Log("DataItem.Reference", new_reference);
  reference = std::move(new_reference);
}
void RefDataItem::Mask(std::int32_t new_mask) {
  Log("DataItem.Mask", new_mask);
  mask = new_mask;
}
void RefDataItem::IsIndex(bool value) {
  Log("DataItem.IsIndex", value);
  is_index = value;
}
void RefDataItem::IsInfo(bool value) {
  Log("DataItem.IsInfo", value);
  is_info = value;
}

void RefResponseCodeList::Add(host::ResponseCodePtr new_code) {
  Log("ResponseCodeList.Add", new_code);
  codes.push_back(std::move(new_code));
}

void RefResponseCode::Code(std::int32_t new_code) {
  Log("ResponseCode.Code", new_code);
  code = new_code;
}
void RefResponseCode::CodeType(std::int32_t type) {
  Log("ResponseCode.CodeType", type);
  code_type = type;
}
void RefResponseCode::Description(std::string_view text) {
  Log("ResponseCode.Description", text);
  // The text is copied because the view may not outlive the call.
  description = std::string(text);
}
void RefResponseCode::Help(std::string_view text) {
  Log("ResponseCode.Help", text);
  help = std::string(text);
}

}  // namespace refhost
