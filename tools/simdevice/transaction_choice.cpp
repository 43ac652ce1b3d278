/*
 * Picks the transaction of a command that a request's bytes are for by matching each transaction's
 * constant request fields. Index fields then steer the model: their decoded values go into the
 * model's index variables, and the command is read anew through the cache because its fields
 * depend on that parameter. The model keeps those index values after the call.
 */
#include "tools/simdevice/transaction_choice.h"

#include <vector>

namespace device {
namespace {

// The first transaction whose request constants are the request's bytes at their places.
const TransactionFields* MatchingTransaction(const CommandDefinition& command,
                                             std::span<const std::uint8_t> bytes) {
  // The first transaction in the command's list whose constants all match wins, so a transaction
  // without constants matches every frame.
  for (const TransactionFields& transaction : command.transactions) {
    std::vector<host::Variant> values;
    wire::DecodeFields(transaction.request, bytes, values);
    bool matches = true;
    for (std::size_t i = 0; i < transaction.request.size(); ++i) {
      const wire::Field& field = transaction.request[i];
      // Only the low byte of a constant is compared, and a field that decodes empty fails the
      // match.
      if (field.constant && (values[i].IsEmpty() || values[i].ToNumber() != (field.value & 0xFF))) {
        matches = false;
      }
    }
    if (matches) return &transaction;
  }
  return nullptr;
}

}  // namespace

std::optional<Refusal> ChooseTransaction(refhost::Model& model, CommandCache& commands,
                                         DeviceRequest& request,
                                         std::span<const std::uint8_t> bytes) {
  request.transaction = MatchingTransaction(*request.command, bytes);
  if (request.transaction == nullptr) return Refusal::TooFewBytes;
  // An index item selects the parameter that the rest of the frame carries: take it, and read
  // the command again as it stands for that parameter.
  for (int round = 0; round < 2; ++round) {
    wire::DecodeFields(request.transaction->request, bytes, request.values);
    bool changed = false;
    for (std::size_t i = 0; i < request.transaction->request.size(); ++i) {
      const wire::Field& field = request.transaction->request[i];
      if (field.index && !request.values[i].IsEmpty() &&
          model.Value(field.variable) != request.values[i]) {
        model.SetValue(field.variable, request.values[i]);
        changed = true;
      }
    }
    if (!changed) break;
    const std::int32_t selected = request.transaction->number;
    request.command = commands.Read(request.command->name);
    request.transaction = request.command->Transaction(selected);
    if (request.transaction == nullptr) return Refusal::Failed;
  }
  for (const wire::Field& field : request.transaction->request) {
    request.addresses_parameter = request.addresses_parameter || field.index;
  }
  return std::nullopt;
}

}  // namespace device
