/*
 * Moves single variables between the host's model and the device through the command that carries
 * them. TransferVariable picks a command of the right operation whose transaction holds the
 * variable: in its request for a write, in its reply for a read. When needed, it first selects the
 * variable in an item array. SendCommand runs that transaction over the session's link, judges the
 * response code and stores the reply, then runs the post-read actions.
 */
#include "tools/ddhost/host/host_transfer.h"

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/host_only.h"
#include "tools/ddhost/host/post_read_actions.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

// Response code 0 is success; a code whose definition has type 2 is a warning, and neither counts
// as a refusal.
constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kWarning = 2;

struct Carrier {
  std::string command;
  std::int32_t transaction = 0;
};

// Constant and info fields carry no value of the variable, so they never make a command its
// carrier.
bool Carries(const std::vector<wire::Field>& fields, const std::string& variable) {
  for (const wire::Field& field : fields) {
    if (!field.constant && !field.info && field.variable == variable) return true;
  }
  return false;
}

std::optional<Carrier> FindCarrier(refhost::Model& model, const std::string& variable,
                                   Direction direction) {
  const std::int32_t wanted =
      direction == Direction::Write ? host::kOperationWrite : host::kOperationRead;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Command)) {
    const std::string name = refhost::NameOf(refhost::StateOf(item)->reference);
    const device::CommandDefinition command = device::ReadCommand(model, name);
    if (command.operation != wanted) continue;
    for (const device::TransactionFields& transaction : command.transactions) {
      const auto& fields = direction == Direction::Write ? transaction.request : transaction.reply;
      // The first command in the model's order with a carrying transaction is chosen; its number
      // goes with the transaction into SendCommand.
      if (Carries(fields, variable)) return Carrier{name, transaction.number};
    }
  }
  return std::nullopt;
}

// Assigns the variable's number to the index variable of the item array that lists it, so that
// the array-member commands carry it. False when no item array lists the variable.
bool SelectInItemArray(refhost::Model& model, const std::string& variable) {
  // Arrays and their elements are searched in order until one that lists the variable also has an
  // index variable whose type is indexed by that same array.
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::ItemArray)) {
    const std::string array_name = refhost::NameOf(refhost::StateOf(item)->reference);
    auto array = std::dynamic_pointer_cast<refhost::RefItemArray>(
        refhost::Computed(model, host::ItemKind::ItemArray, array_name));
    const auto* list =
        array ? dynamic_cast<const refhost::RefItemArrayElementList*>(array->elements.get())
              : nullptr;
    if (list == nullptr) continue;
    for (const auto& entry : list->elements) {
      const auto* element = dynamic_cast<const refhost::RefItemArrayElement*>(entry.get());
      if (element == nullptr || !element->index || !element->reference ||
          refhost::NameOf(element->reference) != variable) {
        continue;
      }
      for (const host::ItemPtr& candidate : model.ItemsOf(host::ItemKind::Variable)) {
        const std::string index_name = refhost::NameOf(refhost::StateOf(candidate)->reference);
        auto index = std::dynamic_pointer_cast<refhost::RefVariable>(
            refhost::Computed(model, host::ItemKind::Variable, index_name));
        const auto* type =
            index ? dynamic_cast<const refhost::RefVariableType*>(index->type_record.get())
                  : nullptr;
        if (type != nullptr && type->indexed_array == array) {
          // Set in the model only: the exchange takes each request field's value from the model,
          // so the command found next sends this index.
          model.SetValue(index_name, host::Variant::Long(*element->index));
          return true;
        }
      }
    }
  }
  return false;
}

// The text of a code that the command's definition does not list: one that means the same for
// every command, or none.
std::string CommonText(std::int32_t code) {
  // Codes outside one byte cannot be in the common table and read as unknown error.
  const auto common = code >= 0 && code <= 0xFF
                          ? wire::FindCommonResponseCode(static_cast<std::uint8_t>(code))
                          : std::nullopt;
  return common ? std::string(common->text) : std::string("unknown error");
}

// A reply is a read of every value it carries: their post-read actions run once it is stored.
void Store(Session& session, const device::ExchangeResult& result) {
  refhost::Model& model = session.model();
  // The response code and device status are stored and counted as read on every reply, even one
  // whose values were cleared as refused.
  std::vector<std::string> read{std::string(device::variable::kResponseCode),
                                std::string(device::variable::kDeviceStatus)};
  model.SetValue(read[0], host::Variant::Long(result.response_code));
  model.SetValue(read[1], host::Variant::Long(result.device_status));
  for (const auto& [name, value] : result.values) {
    model.SetValue(name, value);
    read.push_back(name);
  }
  RunPostReadActions(session, read);
}

}  // namespace

Transfer SendCommand(Session& session, std::int32_t number, std::int32_t transaction_number) {
  refhost::Model& model = session.model();
  const std::optional<std::string> name = device::CommandName(model, number);
  if (!name) throw DeviceError("no command has the number " + std::to_string(number));
  const device::CommandDefinition command = device::ReadCommand(model, *name);
  const device::TransactionFields* transaction = command.Transaction(transaction_number);
  if (transaction == nullptr) {
    throw DeviceError("command " + std::to_string(number) + " has no transaction " +
                      std::to_string(transaction_number));
  }
  // `carries` lists the reply values that are not also sent in the request, so an echoed value
  // does not count as read.
  Transfer transfer{number, transaction_number, {}, {}, {}};
  for (const wire::Field& field : transaction->reply) {
    if (device::CarriesValue(field) && !Carries(transaction->request, field.variable)) {
      transfer.carries.push_back(field.variable);
    }
  }
  transfer.result =
      device::Exchange(session.link(), number, transaction->request, transaction->reply,
                       [&](const wire::Field& field) { return model.Value(field.variable); });
  // An exchange that failed outright throws; a reply with an error code becomes a refusal instead.
  if (!transfer.result.problem.empty()) throw DeviceError(transfer.result.problem);
  const std::int32_t code = transfer.result.response_code;
  const device::ResponseCodeInfo* info = command.ResponseCode(code);
  // E.g. a code the command defines as a warning is accepted with its data; a nonzero code it does
  // not list gets the common table's text, or unknown error.
  if (code != kSuccess && (info == nullptr || info->type != kWarning)) {
    transfer.refusal = info ? InLanguage(info->description, Language::English) : CommonText(code);
    // Data beside a refusal is no answer to the request.
    transfer.result.values.clear();
  }
  // Stored even when refused, so the response code and status reach the model and the post-read
  // actions.
  Store(session, transfer.result);
  return transfer;
}

std::optional<Transfer> TransferVariable(Session& session, const std::string& variable,
                                         Direction direction) {
  refhost::Model& model = session.model();
  std::optional<Carrier> carrier = FindCarrier(model, variable, direction);
  // A variable reached only through an item array is found once its index variable has been set.
  if (!carrier && SelectInItemArray(model, variable)) {
    carrier = FindCarrier(model, variable, direction);
  }
  if (!carrier) return std::nullopt;
  const device::CommandDefinition command = device::ReadCommand(model, carrier->command);
  return SendCommand(session, command.number, carrier->transaction);
}

}  // namespace ddhost
