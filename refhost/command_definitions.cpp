/*
 * Turns what the component built into the host's command objects back into plain definitions.
 * FindCommand scans the model's commands, computing any that have no number yet. DefinitionOf
 * copies one transaction with its request and reply lists through ItemsOf. ResponseCodeText looks
 * up a code's description. Each step handles only the host's own Ref classes through dynamic_cast
 * and skips objects of any other type.
 */
#include "refhost/command_definitions.h"

#include "refhost/references.h"

namespace refhost {
namespace {

// Returns empty for a list of a foreign type, and skips foreign entries. Fields the component
// never set fall back to 0 or false.
std::vector<DataItemDefinition> ItemsOf(const host::DataItemListPtr& list) {
  std::vector<DataItemDefinition> items;
  const auto* ours = dynamic_cast<const RefDataItemList*>(list.get());
  if (ours == nullptr) return items;
  for (const host::DataItemPtr& entry : ours->items) {
    const auto* item = dynamic_cast<const RefDataItem*>(entry.get());
    if (item == nullptr) continue;
    DataItemDefinition definition;
    // The constant is read only for constant items. For example, a constant item whose Constant
    // was never called yields 0.
    if (item->type == host::kDataItemConstant) definition.constant = item->constant.value_or(0);
    if (item->reference) definition.variable = NameOf(item->reference);
    definition.mask = item->mask.value_or(0);
    definition.is_index = item->is_index.value_or(false);
    definition.is_info = item->is_info.value_or(false);
    items.push_back(std::move(definition));
  }
  return items;
}

}  // namespace

std::shared_ptr<RefCommand> FindCommand(Model& model, std::int32_t number) {
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Command)) {
    auto command = std::dynamic_pointer_cast<RefCommand>(item);
    if (!command) continue;
    // A command still lacking a number after computing compares unequal to every number, because
    // an empty optional never equals an int.
    if (!command->number) model.Compute(item);
    // The first match in the model's order wins when two commands share a number.
    if (command->number == number) return command;
  }
  return nullptr;
}

std::optional<CommandDefinition> DefinitionOf(const RefCommand& command, std::int32_t transaction) {
  // With no transaction list there is no definition.
  if (!command.transactions) return std::nullopt;
  for (const host::TransactionPtr& entry : command.transactions->transactions) {
    const auto* ours = dynamic_cast<const RefTransaction*>(entry.get());
    // The first transaction of the wanted number is the one copied.
    if (ours == nullptr || ours->number != transaction) continue;
    CommandDefinition definition;
    definition.name = NameOf(command.reference);
    // An unset number or operation is copied as 0.
    definition.number = command.number.value_or(0);
    definition.operation = command.operation.value_or(0);
    definition.transaction = transaction;
    definition.request = ItemsOf(ours->request);
    definition.reply = ItemsOf(ours->reply);
    return definition;
  }
  return std::nullopt;
}

std::optional<std::string> ResponseCodeText(const RefCommand& command, std::int32_t code) {
  const auto* list = dynamic_cast<const RefResponseCodeList*>(command.response_codes.get());
  // A null or foreign list yields nothing.
  if (list == nullptr) return std::nullopt;
  for (const host::ResponseCodePtr& entry : list->codes) {
    const auto* ours = dynamic_cast<const RefResponseCode*>(entry.get());
    // An entry with the code but no description is passed over, so the search goes on to later
    // entries.
    if (ours != nullptr && ours->code == code && ours->description) return *ours->description;
  }
  return std::nullopt;
}

}  // namespace refhost
