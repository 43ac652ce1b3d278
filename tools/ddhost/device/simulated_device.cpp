#include "tools/ddhost/device/simulated_device.h"

#include <cmath>
#include <initializer_list>

#include "frame/kind_tables.h"
#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/command_fields.h"
#include "tools/ddhost/device/factory_configuration.h"

namespace device {
namespace {

using host::Variant;

constexpr std::int32_t kReadUniqueIdentifierWithTag = 11;
constexpr std::int32_t kResetConfigurationChangedFlag = 38;
constexpr std::int32_t kOperationWrite = 1;
constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kTypeRefusedValue = 3;

constexpr std::string_view kResponseCode = "response_code";
constexpr std::string_view kDeviceStatus = "device_status";
constexpr std::string_view kSubIndex = "varSubIdx";
constexpr std::string_view kWriteProtect = "write_protect";
constexpr std::string_view kAccessCode = "HMIACCESSCODE";
constexpr std::string_view kAccessCodeCounter = "HMIACCESSCODECOUNTER";
constexpr std::string_view kPrivateCode = "HMIPRIVATECODE";
constexpr std::string_view kLockState = "HMISTATELOCKING";

// What the device refuses, each answered with the first of its codes that the command lists.
enum class Refusal {
  UnknownParameter,
  TooHigh,
  TooLow,
  NotSelectable,
  WriteProtected,
  TooFewBytes,
  Failed
};

std::int32_t RefusalCode(const CommandDefinition& command, Refusal refusal) {
  const auto first_listed = [&](std::initializer_list<std::int32_t> codes) {
    for (std::int32_t code : codes) {
      if (command.ResponseCode(code) != nullptr) return code;
    }
    return 6;  // field device specific error
  };
  switch (refusal) {
    case Refusal::UnknownParameter:
      return first_listed({2});
    case Refusal::TooHigh:
      return first_listed({3, 2});
    case Refusal::TooLow:
      return first_listed({4, 2});
    case Refusal::NotSelectable: {
      const ResponseCodeInfo* invalid = command.ResponseCode(6);
      if (invalid != nullptr && invalid->type == kTypeRefusedValue) return 6;
      return first_listed({2});
    }
    case Refusal::WriteProtected:
      return first_listed({7, 16});
    case Refusal::TooFewBytes:
      return first_listed({5});
    case Refusal::Failed:
      return 6;
  }
  return 6;
}

// The device knows its whole selection list. Which of the entries a host offers at a moment is
// the host's concern: several depend on flags that only the host's methods work out (whether a
// symmetric output is allowed, say), which the device never holds.
bool Selectable(std::string_view name, const refhost::RefVariableType& computed, double value) {
  const variables::VariableRecord* record = frame::VariableTable().Find(name);
  if (record != nullptr && !record->type.entries.empty()) {
    for (const variables::EnumEntry& entry : record->type.entries) {
      if (entry.value == value) return true;
    }
    return false;
  }
  if (computed.entries.empty()) return true;
  for (const auto& entry : computed.entries) {
    if (entry.first == value) return true;
  }
  return false;
}

const TransactionFields* SelectTransaction(const CommandDefinition& command,
                                           std::span<const std::uint8_t> request) {
  // Frames do not carry the transaction: the constants of its request tell it.
  for (const TransactionFields& transaction : command.transactions) {
    std::vector<Variant> values;
    DecodeFields(transaction.request, request, values);
    bool matches = true;
    for (std::size_t i = 0; i < transaction.request.size(); ++i) {
      const Field& field = transaction.request[i];
      if (field.constant && (values[i].IsEmpty() || values[i].ToNumber() != (field.value & 0xFF))) {
        matches = false;
      }
    }
    if (matches) return &transaction;
  }
  return nullptr;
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

std::optional<std::vector<std::uint8_t>> SimulatedDevice::Answer(
    std::int32_t number, std::span<const std::uint8_t> request) {
  const std::optional<std::string> name = CommandName(model_, number);
  if (!name) return std::nullopt;
  CommandDefinition command = ReadCommand(model_, *name);
  const auto status = [&] {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(Get(kDeviceStatus).ToNumber()));
  };
  const auto refuse = [&](Refusal refusal) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(RefusalCode(command, refusal)),
                                     status()};
  };

  const TransactionFields* transaction = SelectTransaction(command, request);
  if (transaction == nullptr)
    return command.transactions.empty() ? std::nullopt
                                        : std::optional(refuse(Refusal::TooFewBytes));
  // An index item selects the parameter that the rest of the frame carries: take it, and read
  // the command again as it stands for that parameter.
  std::vector<Variant> values;
  for (int round = 0; round < 2; ++round) {
    DecodeFields(transaction->request, request, values);
    bool changed = false;
    for (std::size_t i = 0; i < transaction->request.size(); ++i) {
      const Field& field = transaction->request[i];
      if (field.index && !values[i].IsEmpty() && Get(field.variable) != values[i]) {
        Set(field.variable, values[i]);
        changed = true;
      }
    }
    if (!changed) break;
    const std::int32_t selected = transaction->number;
    command = ReadCommand(model_, *name);
    transaction = command.Transaction(selected);
    if (transaction == nullptr) return refuse(Refusal::Failed);
  }
  for (const auto* fields : {&transaction->request, &transaction->reply}) {
    for (const Field& field : *fields) {
      if (!field.constant && field.variable.empty()) return refuse(Refusal::UnknownParameter);
    }
  }
  if (DecodeFields(transaction->request, request, values)) return refuse(Refusal::TooFewBytes);
  if (FieldsSize(transaction->request) != request.size()) return refuse(Refusal::TooFewBytes);

  bool has_index = false;
  for (const Field& field : transaction->request) has_index = has_index || field.index;

  if (number == kReadUniqueIdentifierWithTag) {
    for (std::size_t i = 0; i < transaction->request.size(); ++i) {
      const Field& field = transaction->request[i];
      if (!field.constant && values[i] != Get(field.variable)) return std::nullopt;
    }
  }

  bool access_code_entered = false;
  if (command.operation == kOperationWrite) {
    if (Get(kWriteProtect).ToNumber() == 1) return refuse(Refusal::WriteProtected);
    for (std::size_t i = 0; i < transaction->request.size(); ++i) {
      const Field& field = transaction->request[i];
      if (field.constant || field.info) continue;
      refhost::Recompute(model_, host::ItemKind::Variable, field.variable);
      auto variable = model_.Variable(field.variable);
      if (!variable) return refuse(Refusal::UnknownParameter);
      // Parameters carry the access lock in their handling; the universal items do not.
      if (has_index && variable->handling.touched() &&
          !variable->handling.IsTrue(host::kHandlingWrite)) {
        return refuse(Refusal::WriteProtected);
      }
      const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
      const double value = values[i].ToNumber();
      if (type != nullptr && values[i].IsNumeric()) {
        if (type->max_value && type->max_value->IsNumeric() &&
            value > type->max_value->ToNumber()) {
          return refuse(Refusal::TooHigh);
        }
        if (type->min_value && type->min_value->IsNumeric() &&
            value < type->min_value->ToNumber()) {
          return refuse(Refusal::TooLow);
        }
        const bool enumerated =
            type->type_code == static_cast<std::int32_t>(host::TypeCode::Enumerated);
        if (enumerated && !Selectable(field.variable, *type, value)) {
          return refuse(Refusal::NotSelectable);
        }
      }
    }
    for (std::size_t i = 0; i < transaction->request.size(); ++i) {
      const Field& field = transaction->request[i];
      if (field.constant || field.info) continue;
      if (field.variable == kAccessCode) {
        access_code_entered = true;
        const double code = values[i].ToNumber();
        const AccessCodes& codes = FactoryAccessCodes();
        std::int32_t lock = 0;
        if (code == codes.administrator) {
          lock = 3;
        } else if (code == codes.service) {
          lock = 2;
        } else if (!Get(kPrivateCode).IsEmpty() && code == Get(kPrivateCode).ToNumber()) {
          lock = 1;
        }
        Set(kLockState, Variant::Long(lock));
        Set(kAccessCodeCounter, Variant::Double(Get(kAccessCodeCounter).ToNumber() + 1));
        // The device never reports an entered code back.
        Set(kAccessCode, Variant::Double(0));
      } else {
        Set(field.variable, values[i]);
      }
    }
    if (!access_code_entered) {
      Set(kDeviceStatus, Variant::Long(status() | kConfigurationChanged));
    }
  }
  if (number == kResetConfigurationChangedFlag) {
    Set(kDeviceStatus, Variant::Long(status() & ~kConfigurationChanged));
  }
  // The reply echoes the sub-index that the request addressed.
  for (std::size_t i = 0; i < transaction->request.size(); ++i) {
    if (has_index && transaction->request[i].constant) {
      Set(kSubIndex, Variant::Long(transaction->request[i].value & 0xFF));
      break;
    }
  }

  std::vector<std::uint8_t> reply;
  const auto value_of = [&](const Field& field) -> Variant {
    if (field.variable == kResponseCode) return Variant::Long(kSuccess);
    if (field.variable == kDeviceStatus) return Variant::Long(status());
    return Get(field.variable);
  };
  if (EncodeFields(transaction->reply, value_of, reply)) return refuse(Refusal::Failed);
  return reply;
}

}  // namespace device
