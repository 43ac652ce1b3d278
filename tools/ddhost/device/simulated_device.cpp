#include "tools/ddhost/device/simulated_device.h"

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/access_lock.h"
#include "tools/ddhost/device/command_fields.h"
#include "tools/ddhost/device/factory_configuration.h"
#include "tools/ddhost/device/transaction_choice.h"
#include "tools/ddhost/device/write_checks.h"

namespace device {
namespace {

using host::Variant;

constexpr std::int32_t kOperationWrite = 1;
constexpr std::int32_t kSuccess = 0;

constexpr std::string_view kResponseCode = "response_code";
constexpr std::string_view kDeviceStatus = "device_status";
constexpr std::string_view kSubIndex = "varSubIdx";

std::uint8_t StatusOf(const refhost::Model& state) {
  return static_cast<std::uint8_t>(
      static_cast<std::int32_t>(state.Value(kDeviceStatus).ToNumber()));
}

// Command 11 is addressed by tag: a device whose tag is another stays silent.
bool AnswersToItsTag(const refhost::Model& state, const DeviceRequest& request) {
  const auto& fields = request.transaction->request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].constant && request.values[i] != state.Value(fields[i].variable)) return false;
  }
  return true;
}

// Command 38 clears the configuration-changed bit.
void ResetConfigurationChanged(refhost::Model& state, const DeviceRequest&) {
  state.SetValue(kDeviceStatus, Variant::Long(StatusOf(state) & ~kConfigurationChanged));
}

// What a command does besides taking the values it carries and answering with its reply items:
// a test of whether the device answers at all, and what it does once it has taken the values.
struct CommandHandler {
  std::int32_t number;
  bool (*answers)(const refhost::Model& state, const DeviceRequest& request) = nullptr;
  void (*act)(refhost::Model& state, const DeviceRequest& request) = nullptr;
};

constexpr CommandHandler kCommandHandlers[] = {
    {.number = 11, .answers = AnswersToItsTag},
    {.number = 38, .act = ResetConfigurationChanged},
};

const CommandHandler* HandlerOf(std::int32_t number) {
  for (const CommandHandler& handler : kCommandHandlers) {
    if (handler.number == number) return &handler;
  }
  return nullptr;
}

// Every reference the request and the reply hold names a variable, and the bytes are exactly
// the request's fields.
std::optional<Refusal> CheckCarried(DeviceRequest& request, std::span<const std::uint8_t> bytes) {
  for (const auto* fields : {&request.transaction->request, &request.transaction->reply}) {
    for (const Field& field : *fields) {
      if (!field.constant && field.variable.empty()) return Refusal::UnknownParameter;
    }
  }
  if (DecodeFields(request.transaction->request, bytes, request.values)) {
    return Refusal::TooFewBytes;
  }
  if (FieldsSize(request.transaction->request) != bytes.size()) return Refusal::TooFewBytes;
  return std::nullopt;
}

}  // namespace

SimulatedDevice::SimulatedDevice(host::IDDDataModel& component) : model_(component) {
  model_.RegisterAll();
  LoadFactoryConfiguration();
}

void SimulatedDevice::Clear() {
  model_.ClearValues();
}

void SimulatedDevice::LoadFactoryConfiguration() {
  Clear();
  for (const FactoryValue& value : FactoryValues()) Set(value.name, value.setting.ToVariant());
}

bool SimulatedDevice::Set(std::string_view name, Variant value) {
  return model_.SetValue(name, std::move(value));
}

Variant SimulatedDevice::Get(std::string_view name) const {
  return model_.Value(name);
}

bool SimulatedDevice::Has(std::string_view name) const {
  return model_.Variable(name) != nullptr;
}

WireType SimulatedDevice::TypeOf(std::string_view name) {
  return WireTypeOf(model_, std::string(name));
}

SimulatedDevice::Range SimulatedDevice::RangeOf(std::string_view name) {
  refhost::Recompute(model_, host::ItemKind::Variable, name);
  Range range;
  const auto variable = model_.Variable(std::string(name));
  const auto* type =
      variable ? dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get())
               : nullptr;
  if (type == nullptr) return range;
  if (type->min_value && type->min_value->IsNumeric()) range.min = type->min_value->ToNumber();
  if (type->max_value && type->max_value->IsNumeric()) range.max = type->max_value->ToNumber();
  return range;
}

std::vector<std::pair<std::string, Variant>> SimulatedDevice::State() const {
  std::vector<std::pair<std::string, Variant>> state;
  for (const host::ItemPtr& item : model_.ItemsOf(host::ItemKind::Variable)) {
    auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(item);
    if (variable && !variable->value.IsEmpty()) {
      state.emplace_back(refhost::NameOf(variable->reference), variable->value);
    }
  }
  return state;
}

std::vector<std::uint8_t> SimulatedDevice::Refuse(const DeviceRequest& request,
                                                  Refusal refusal) const {
  return {static_cast<std::uint8_t>(RefusalCode(request.command, refusal)), StatusOf(model_)};
}

void SimulatedDevice::Store(const DeviceRequest& request) {
  bool access_code_entered = false;
  const auto& fields = request.transaction->request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.constant || field.info) continue;
    if (field.variable == kAccessCode) {
      access_code_entered = true;
      EnterAccessCode(model_, request.values[i]);
    } else {
      Set(field.variable, request.values[i]);
    }
  }
  if (!access_code_entered) {
    Set(kDeviceStatus, Variant::Long(StatusOf(model_) | kConfigurationChanged));
  }
}

void SimulatedDevice::EchoSubIndex(const DeviceRequest& request) {
  if (!request.addresses_parameter) return;
  for (const Field& field : request.transaction->request) {
    if (field.constant) {
      Set(kSubIndex, Variant::Long(field.value & 0xFF));
      return;
    }
  }
}

std::vector<std::uint8_t> SimulatedDevice::Reply(const DeviceRequest& request) const {
  std::vector<std::uint8_t> reply;
  const auto value_of = [&](const Field& field) -> Variant {
    if (field.variable == kResponseCode) return Variant::Long(kSuccess);
    if (field.variable == kDeviceStatus) return Variant::Long(StatusOf(model_));
    return Get(field.variable);
  };
  if (EncodeFields(request.transaction->reply, value_of, reply)) {
    return Refuse(request, Refusal::Failed);
  }
  return reply;
}

std::optional<std::vector<std::uint8_t>> SimulatedDevice::Answer(
    std::int32_t number, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> name = CommandName(model_, number);
  if (!name) return std::nullopt;
  DeviceRequest request{.number = number, .command = ReadCommand(model_, *name)};
  if (request.command.transactions.empty()) return std::nullopt;
  if (auto refusal = ChooseTransaction(model_, request, bytes)) return Refuse(request, *refusal);
  if (auto refusal = CheckCarried(request, bytes)) return Refuse(request, *refusal);
  const CommandHandler* handler = HandlerOf(number);
  if (handler != nullptr && handler->answers != nullptr && !handler->answers(model_, request)) {
    return std::nullopt;
  }
  if (request.command.operation == kOperationWrite) {
    if (auto refusal = CheckWrite(model_, request)) return Refuse(request, *refusal);
    Store(request);
  }
  if (handler != nullptr && handler->act != nullptr) handler->act(model_, request);
  EchoSubIndex(request);
  return Reply(request);
}

}  // namespace device
