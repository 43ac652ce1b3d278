/*
 * Turns the component's command items into CommandDefinition values. ReadCommand looks a command
 * up by name, recomputes it, and copies its number, operation, each transaction's request and
 * reply fields, and its response codes. ReadFields resolves each data item's variable to a wire
 * type through WireTypeOf. CommandName finds a name from a number by computing every command.
 * Missing optional attributes become defaults, and entries that are not the reference model's
 * types are skipped.
 */
#include "tools/simdevice/command_fields.h"

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"

namespace device {
namespace {

std::vector<wire::Field> ReadFields(refhost::Model& model, const host::DataItemListPtr& list) {
  std::vector<wire::Field> fields;
  const auto* items = dynamic_cast<const refhost::RefDataItemList*>(list.get());
  // A null list or a list of another type gives no fields.
  if (items == nullptr) return fields;
  for (const host::DataItemPtr& entry : items->items) {
    const auto* item = dynamic_cast<const refhost::RefDataItem*>(entry.get());
    if (item == nullptr) continue;
    wire::Field field;
    // A data item with no type counts as a reference.
    field.constant = item->type.value_or(host::kDataItemReference) == host::kDataItemConstant;
    field.value = item->constant.value_or(0);
    field.mask = item->mask.value_or(0);
    field.info = item->is_info.value_or(false);
    field.index = item->is_index.value_or(false);
    // Constants, and items without a reference, get no variable name.
    if (!field.constant && item->reference) {
      field.variable = refhost::NameOf(item->reference);
      // The type is read from the variable as the component computes it now, so it can depend on
      // the model's present values.
      field.type = WireTypeOf(model, field.variable);
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace

const TransactionFields* CommandDefinition::Transaction(std::int32_t wanted) const {
  for (const TransactionFields& transaction : transactions) {
    // The first transaction with that number wins; nullptr when none has it.
    if (transaction.number == wanted) return &transaction;
  }
  return nullptr;
}

const ResponseCodeInfo* CommandDefinition::ResponseCode(std::int32_t code) const {
  for (const ResponseCodeInfo& info : response_codes) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

std::optional<std::string> CommandName(refhost::Model& model, std::int32_t number) {
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Command)) {
    const std::string name = refhost::NameOf(refhost::StateOf(item)->reference);
    // Each command is computed to learn its number, and the first match is returned; a command
    // with no number never matches.
    auto command = std::dynamic_pointer_cast<refhost::RefCommand>(
        refhost::Computed(model, host::ItemKind::Command, name));
    if (command && command->number == number) return name;
  }
  return std::nullopt;
}

CommandDefinition ReadCommand(refhost::Model& model, const std::string& name) {
  CommandDefinition definition;
  definition.name = name;
  host::ItemPtr item = model.item_list().Lookup(host::ItemKind::Command, name);
  auto command = std::dynamic_pointer_cast<refhost::RefCommand>(item);
  // An unknown name, or an item that is not a command, yields a definition holding only the name
  // and the default number and operation.
  if (!command) return definition;
  // Recomputing first makes the number, transactions and fields reflect the variables' current
  // values.
  refhost::Recompute(model, item);
  // -1 marks a command without a number or operation.
  definition.number = command->number.value_or(-1);
  definition.operation = command->operation.value_or(-1);
  for (const host::TransactionPtr& entry : command->transactions->transactions) {
    const auto* transaction = dynamic_cast<const refhost::RefTransaction*>(entry.get());
    if (transaction == nullptr) continue;
    // A transaction without a number gets 0.
    definition.transactions.push_back(TransactionFields{transaction->number.value_or(0),
                                                        ReadFields(model, transaction->request),
                                                        ReadFields(model, transaction->reply)});
  }
  // A missing response-code list, or one of another type, adds no codes.
  if (const auto* codes =
          dynamic_cast<const refhost::RefResponseCodeList*>(command->response_codes.get())) {
    for (const host::ResponseCodePtr& entry : codes->codes) {
      const auto* code = dynamic_cast<const refhost::RefResponseCode*>(entry.get());
      if (code == nullptr) continue;
      definition.response_codes.push_back(ResponseCodeInfo{
          code->code.value_or(0), code->code_type.value_or(0), code->description.value_or("")});
    }
  }
  return definition;
}

wire::WireType WireTypeOf(refhost::Model& model, const std::string& variable) {
  auto item = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(model, host::ItemKind::Variable, variable));
  // Code -1 covers both an unknown variable and a variable without a type code; a missing size
  // becomes 0.
  if (!item) return wire::WireType{-1, 0};
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(item->type_record.get());
  if (type == nullptr || !type->type_code) return wire::WireType{-1, 0};
  return wire::WireType{*type->type_code, type->size.value_or(0)};
}

}  // namespace device
