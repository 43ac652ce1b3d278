/*
 * Carries a host model's command request to the simulated device and records each exchange.
 * Exchange builds wire field lists from the command definition's request and reply items and lets
 * device::Exchange run them against the device. It copies the response code, status and values
 * into the reply and appends an ExchangeRecord to records_. A response code set in forced_
 * beforehand replaces one exchange without contacting the device.
 */
#include "tools/simdevice/method_link.h"

#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/exchange.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

// Constant items carry their value and no variable. Only items that are not constant and name a
// variable get a variable and its wire type from the host.
std::vector<wire::Field> FieldsOf(refhost::Model& host,
                                  const std::vector<refhost::DataItemDefinition>& items) {
  std::vector<wire::Field> fields;
  fields.reserve(items.size());
  for (const refhost::DataItemDefinition& item : items) {
    wire::Field field;
    field.constant = item.constant.has_value();
    field.value = item.constant.value_or(0);
    field.mask = item.mask;
    field.info = item.is_info;
    field.index = item.is_index;
    if (!field.constant && !item.variable.empty()) {
      field.variable = item.variable;
      field.type = WireTypeOf(host, item.variable);
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace

refhost::DeviceReply MethodLink::Exchange(const refhost::DeviceRequest& request) {
  ExchangeRecord record{.command = request.command, .transaction = request.transaction};
  refhost::DeviceReply reply;
  const refhost::CommandDefinition* definition = request.definition;
  if (definition != nullptr) {
    record.name = definition->name;
    record.operation = definition->operation;
    for (const refhost::DataItemDefinition& item : definition->request) {
      // Records only the variables that the request carries as values, leaving out constants,
      // index items and info items.
      if (!item.constant && !item.is_index && !item.is_info && !item.variable.empty()) {
        record.carried.push_back(item.variable);
      }
    }
  }

  if (forced_) {
    record.forced = true;
    // std::exchange clears forced_ as it reads it, so a forced code applies to one exchange only.
    // The status comes from the host's own device-status value.
    record.response_code = reply.response_code = *std::exchange(forced_, std::nullopt);
    record.device_status = reply.device_status = static_cast<std::uint8_t>(
        static_cast<std::int32_t>(host_->Value(variable::kDeviceStatus).ToNumber()));
  } else if (definition == nullptr) {
    // With no definition, nothing is sent, and the record holds only the problem text.
    record.problem = "the host has no command " + std::to_string(request.command) +
                     " with transaction " + std::to_string(request.transaction);
  } else {
    const std::vector<wire::Field> sent = FieldsOf(*host_, definition->request);
    const std::vector<wire::Field> received = FieldsOf(*host_, definition->reply);
    const ExchangeResult result = device::Exchange(
        *device_, request.command, sent, received,
        [&](const wire::Field& field) { return request.values->Value(field.variable); });
    record.problem = result.problem;
    if (result.problem.empty()) {
      record.response_code = reply.response_code = result.response_code;
      record.device_status = reply.device_status = result.device_status;
      reply.values = result.values;
    }
  }
  // Any problem, whether a missing definition or a failed exchange, marks the exchange as
  // unanswered in both the record and the reply.
  if (!record.problem.empty()) record.communication_status = reply.communication_status = kNoAnswer;
  records_.push_back(std::move(record));
  return reply;
}

}  // namespace device
