/*
 * Answers HART commands for one simulated device. Answer syncs the process once, then
 * AnswerRequest either hands the number to an own command or resolves the component's command,
 * chooses a transaction, checks the carried bytes, runs a handler's test, checks and stores
 * writes, runs the handler's action, echoes a sub-index and encodes the reply. Setting entries go
 * to process_, every other name to the model held in DeviceDefinitions; Park and Unpark copy the
 * model's value slots into this device's own store and back. Every answer, reply or refusal, calls
 * process_.AfterReply, and writes set the configuration-changed bit and tell process_ which
 * variables changed.
 */
#include "tools/simdevice/simulated_device.h"

#include <algorithm>

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/access_lock.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/factory_configuration.h"
#include "tools/simdevice/transaction_choice.h"
#include "tools/simdevice/variable_names.h"
#include "tools/simdevice/write_checks.h"

namespace device {
namespace {

using host::Variant;

constexpr std::int32_t kReadPvOutputInfo = 15;

constexpr std::string_view kSubIndex = "varSubIdx";
constexpr std::string_view kUnitPlaceholder = "dummy_unit";

std::uint8_t StatusOf(const refhost::Model& state) {
  // The status goes through int32 to uint8, so only its low eight bits reach the reply.
  return static_cast<std::uint8_t>(
      static_cast<std::int32_t>(state.Value(variable::kDeviceStatus).ToNumber()));
}

// Command 11 is addressed by tag: a device whose tag is another stays silent.
bool AnswersToItsTag(const refhost::Model& state, const DeviceRequest& request) {
  const auto& fields = request.transaction->request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // A request is answered only when each non-constant field it carries equals the model's
    // current value; one difference keeps the device silent.
    if (!fields[i].constant && request.values[i] != state.Value(fields[i].variable)) return false;
  }
  return true;
}

// Command 38 clears the configuration-changed bit.
void ResetConfigurationChanged(refhost::Model& state, const DeviceRequest&) {
  // Only the configuration-changed bit is cleared; the other status bits stay.
  state.SetValue(variable::kDeviceStatus, Variant::Long(StatusOf(state) & ~kConfigurationChanged));
}

// What a command does besides taking the values it carries and answering with its reply items:
// a test of whether the device answers at all, and what it does once it has taken the values.
struct CommandHandler {
  std::int32_t number;
  bool (*answers)(const refhost::Model& state, const DeviceRequest& request) = nullptr;
  void (*act)(refhost::Model& state, const DeviceRequest& request) = nullptr;
};

// Numbers missing from this table have neither a test nor an action.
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

// Every reference the request and the reply hold names a variable, and the bytes hold the
// request's fields. Bytes past them are not read: HART asks a device to answer a request that a
// later revision made longer as if they were not there, so that newer masters can talk to it.
std::optional<Refusal> CheckCarried(DeviceRequest& request, std::span<const std::uint8_t> bytes) {
  for (const auto* fields : {&request.transaction->request, &request.transaction->reply}) {
    for (const wire::Field& field : *fields) {
      // A non-constant field with no variable name, in request or reply, refuses the request
      // before any byte is decoded.
      if (!field.constant && field.variable.empty()) return Refusal::UnknownParameter;
    }
  }
  const std::size_t layout = wire::FieldsSize(request.transaction->request);
  // For a layout of 4 bytes, a request of 3 is refused; a request of 6 is decoded from its first
  // 4.
  if (bytes.size() < layout) return Refusal::TooFewBytes;
  // A decoding failure is reported as too few bytes as well.
  if (wire::DecodeFields(request.transaction->request, bytes.first(layout), request.values)) {
    return Refusal::TooFewBytes;
  }
  return std::nullopt;
}

}  // namespace

SimulatedDevice::SimulatedDevice(host::IDDDataModel& component)
    : SimulatedDevice(std::make_shared<DeviceDefinitions>(component)) {}

SimulatedDevice::SimulatedDevice(std::shared_ptr<DeviceDefinitions> definitions)
    : definitions_(std::move(definitions)),
      model_(definitions_->model()),
      parked_values_(definitions_->value_slots().size()) {
  // A new device starts from the factory configuration.
  LoadFactoryConfiguration();
}

// Devices of a plant mostly hold the same values (the factory configuration, the same units and
// settings), so only the few that differ are copied each way; a comparison costs far less than
// a copy or a swap of a value.
void SimulatedDevice::Park() {
  // Parking twice would overwrite the saved values with whatever the slots hold by then, so a
  // second call does nothing.
  if (parked_) return;
  const auto& slots = definitions_->value_slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (parked_values_[i] != slots[i]->value) parked_values_[i] = slots[i]->value;
  }
  parked_ = true;
}

void SimulatedDevice::Unpark() {
  // Unparking twice would restore stale values over newer ones, so a second call does nothing.
  if (!parked_) return;
  const auto& slots = definitions_->value_slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]->value != parked_values_[i]) slots[i]->value = parked_values_[i];
  }
  parked_ = false;
}

void SimulatedDevice::Clear() {
  model_.ClearValues();
  process_.ClearSettings();
}

void SimulatedDevice::LoadFactoryConfiguration() {
  // Cleared first so that values set before do not survive; component values are set before
  // process values, and refused values are skipped silently.
  Clear();
  for (const FactoryValue& value : FactoryValues()) Set(value.name, value.setting.ToVariant());
  for (const FactoryValue& value : FactoryProcessValues()) {
    Set(value.name, value.setting.ToVariant());
  }
}

bool SimulatedDevice::Set(std::string_view name, Variant value) {
  // A setting entry counts as set only when SetEntry returns no message.
  if (IsProcessEntry(name)) return process_.SetEntry(name, value).empty();
  return model_.SetValue(name, std::move(value));
}

Variant SimulatedDevice::Get(std::string_view name) const {
  // An entry that is not found reads as an empty Variant.
  if (IsProcessEntry(name)) return process_.Entry(name).value_or(Variant());
  return model_.Value(name);
}

bool SimulatedDevice::Has(std::string_view name) const {
  return IsProcessEntry(name) || model_.Variable(name) != nullptr;
}

std::string SimulatedDevice::SettingProblem(std::string_view name, const Variant& value) const {
  if (!IsProcessEntry(name)) return {};
  // Tried on a copy, so the device's settings stay unchanged; names that are no setting entry give
  // an empty text.
  ProcessSettings scratch = process_.settings();
  return SetProcessEntry(scratch, name, value);
}

void SimulatedDevice::Start(const DeviceClock& clock) {
  process_.Start(clock, values_);
}

void SimulatedDevice::Sync() {
  process_.Sync(values_);
}

wire::WireType SimulatedDevice::TypeOf(std::string_view name) {
  return WireTypeOf(model_, std::string(name));
}

SimulatedDevice::Range SimulatedDevice::RangeOf(std::string_view name) {
  // Recomputed first so the range follows the current values; a bound that is missing or not
  // numeric stays at the Range's default.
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
    // Variables without a value are left out; the setting entries follow, so each name listed is
    // one that Set accepts.
    if (variable && !variable->value.IsEmpty()) {
      state.emplace_back(refhost::NameOf(variable->reference), variable->value);
    }
  }
  for (auto& entry : process_.Entries()) state.push_back(std::move(entry));
  return state;
}

std::optional<std::string> SimulatedDevice::ComponentCommand(std::int32_t number) const {
  for (const auto& [known, name] : definitions_->commands()) {
    if (known == number) return name;
  }
  return std::nullopt;
}

std::uint8_t SimulatedDevice::Status() const {
  return StatusOf(model_);
}

void SimulatedDevice::ShowPrimaryOutputInfo() {
  // Command 15 replies with these placeholder variables, so they take the current output's range
  // values first.
  Set("UPPERRANGEVALDUMMY", Get("CURROUTPASSIGNEDVAL20MA"));
  Set("LOWERRANGEVALDUMMY", Get("CURROUTPASSIGNEDVAL04MA"));
}

WriteCheck SimulatedDevice::CheckAccess(std::string_view variable) {
  // Write protection refuses before any recomputation.
  if (WriteProtected(model_)) return WriteCheck::WriteProtected;
  refhost::Recompute(model_, host::ItemKind::Variable, variable);
  auto item = model_.Variable(variable);
  // Locked only when the handling was set and lacks write; an untouched handling lets the write
  // through.
  if (item && item->handling.touched() && !item->handling.IsTrue(host::kHandlingWrite)) {
    return WriteCheck::Locked;
  }
  return WriteCheck::Accepted;
}

WriteCheck SimulatedDevice::CheckWrite(std::string_view variable, const Variant& value) {
  if (const WriteCheck access = CheckAccess(variable); access != WriteCheck::Accepted) {
    return access;
  }
  // Only TooHigh, TooLow and NotSelectable map to their own checks; no refusal, and any other
  // refusal, end as Accepted.
  switch (CheckValue(model_, variable, value, false).value_or(Refusal::Failed)) {
    case Refusal::TooHigh:
      return WriteCheck::TooHigh;
    case Refusal::TooLow:
      return WriteCheck::TooLow;
    case Refusal::NotSelectable:
      return WriteCheck::NotSelectable;
    default:
      break;
  }
  return WriteCheck::Accepted;
}

bool SimulatedDevice::Valid(std::string_view variable) {
  // Recomputed so validity follows the current values; an unknown variable is invalid.
  refhost::Recompute(model_, host::ItemKind::Variable, variable);
  auto item = model_.Variable(variable);
  return item && item->valid;
}

std::vector<std::uint8_t> SimulatedDevice::AnswerOwn(const OwnCommand& command,
                                                     std::span<const std::uint8_t> request) {
  OwnAnswer answer = AnswerOwnCommand(command, *this, request);
  const OwnReply& reply = answer.reply;
  if (reply.configuration_changed) {
    // The bit is set before Status() is read below, so the reply already shows it.
    Set(variable::kDeviceStatus, Variant::Long(Status() | kConfigurationChanged));
    ++configuration_changes_;
  }
  // process_ hears of a write either when variables were written or when the configuration
  // changed.
  if (!reply.written.empty() || reply.configuration_changed) {
    process_.AfterWrite(reply.written, values_);
  }
  // Reply layout: response code, status byte, then the command's data.
  std::vector<std::uint8_t> bytes(wire::kStatusBytes + answer.data.size());
  bytes[0] = reply.code;
  bytes[1] = Status();
  std::copy(answer.data.begin(), answer.data.end(), bytes.begin() + wire::kStatusBytes);
  // The reply is built before a master reset, so it carries the values from before the reset.
  process_.AfterReply(values_);
  if (reply.master_reset) process_.MasterReset(values_);
  return bytes;
}

std::vector<std::uint8_t> SimulatedDevice::Refuse(const DeviceRequest& request, Refusal refusal) {
  // A refusal carries only the response code and the status, no data.
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(RefusalCode(*request.command, refusal)), StatusOf(model_)};
  process_.AfterReply(values_);
  return bytes;
}

std::vector<std::string> SimulatedDevice::Store(const DeviceRequest& request) {
  std::vector<std::string> written;
  bool access_code_entered = false;
  const auto& fields = request.transaction->request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const wire::Field& field = fields[i];
    // Constant and info fields hold nothing to store.
    if (field.constant || field.info) continue;
    if (field.variable == variable::kAccessCode) {
      access_code_entered = true;
      // The access code goes to the lock, is not stored as a value and is not listed as written.
      EnterAccessCode(model_, request.values[i]);
    } else {
      Set(field.variable, request.values[i]);
      written.push_back(field.variable);
    }
  }
  // Any write other than an access code sets configuration-changed, even one that wrote no
  // variable.
  if (!access_code_entered) {
    Set(variable::kDeviceStatus, Variant::Long(StatusOf(model_) | kConfigurationChanged));
    ++configuration_changes_;
  }
  return written;
}

void SimulatedDevice::EchoSubIndex(const DeviceRequest& request) {
  // The first constant field's low byte goes to the sub-index variable, only for requests that
  // address a parameter.
  if (!request.addresses_parameter) return;
  for (const wire::Field& field : request.transaction->request) {
    if (field.constant) {
      Set(kSubIndex, Variant::Long(field.value & 0xFF));
      return;
    }
  }
}

std::vector<std::uint8_t> SimulatedDevice::Reply(const DeviceRequest& request) {
  // Command 15 refreshes its range placeholders before the reply reads them.
  if (request.number == kReadPvOutputInfo) ShowPrimaryOutputInfo();
  std::vector<std::uint8_t> reply;
  const auto value_of = [&](const wire::Field& field) -> Variant {
    // Response code and status come from the device itself, not from the model's stored values.
    if (field.variable == variable::kResponseCode) return Variant::Long(wire::kSuccess.code);
    if (field.variable == variable::kDeviceStatus) return Variant::Long(StatusOf(model_));
    // Command 15's units placeholder carries the range values' unit.
    if (request.number == kReadPvOutputInfo && field.variable == kUnitPlaceholder) {
      return Variant::Long(
          variables().UnitCode(values_.Whole(variable::kPrimaryAssignment), values_));
    }
    return Get(field.variable);
  };
  // An encoding failure becomes a refusal, which calls AfterReply itself.
  if (wire::EncodeFields(request.transaction->reply, value_of, reply)) {
    return Refuse(request, Refusal::Failed);
  }
  process_.AfterReply(values_);
  return reply;
}

bool SimulatedDevice::Writes(std::int32_t number) {
  if (const std::optional<std::string> name = ComponentCommand(number)) {
    // Component commands count as writes by their operation, own commands by a name not starting
    // with "read_".
    return definitions_->command_cache().Read(*name)->operation == host::kOperationWrite;
  }
  const OwnCommand* own = FindOwnCommand(number);
  return own != nullptr && !own->name.starts_with("read_");
}

std::optional<std::vector<std::uint8_t>> SimulatedDevice::Answer(
    std::int32_t number, std::span<const std::uint8_t> bytes) {
  // The process steps once, before the request: what changes in between is the request's doing.
  process_.Sync(values_);
  // Without a watcher or for reads, no snapshots are taken, since State copies every variable with
  // a value.
  if (!watcher_ || !Writes(number)) return AnswerRequest(number, bytes);
  WriteRecord record;
  record.command = number;
  record.requester = requester_;
  record.before = State();
  std::optional<std::vector<std::uint8_t>> reply = AnswerRequest(number, bytes);
  // Silent or empty answers leave no record.
  if (!reply || reply->empty()) return reply;
  // The first reply byte is the response code.
  record.response_code = reply->front();
  if (const std::optional<std::string> name = ComponentCommand(number)) {
    record.command_name = *name;
  } else if (const OwnCommand* own = FindOwnCommand(number)) {
    record.command_name = std::string(own->name);
    record.response_text = std::string(own->ResponseText(record.response_code));
  }
  record.after = State();
  watcher_(record);
  return reply;
}

std::optional<std::vector<std::uint8_t>> SimulatedDevice::AnswerRequest(
    std::int32_t number, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> name = ComponentCommand(number);
  // Own commands answer only numbers the component does not define; an unknown number gets no
  // answer.
  if (!name) {
    const OwnCommand* own = FindOwnCommand(number);
    if (own == nullptr) return std::nullopt;
    return AnswerOwn(*own, bytes);
  }
  CommandCache& commands = definitions_->command_cache();
  DeviceRequest request{.number = number, .command = commands.Read(*name)};
  // A command without transactions gets no answer.
  if (request.command->transactions.empty()) return std::nullopt;
  // The transaction is chosen from the request bytes before any field is checked against it.
  if (auto refusal = ChooseTransaction(model_, commands, request, bytes)) {
    return Refuse(request, *refusal);
  }
  if (auto refusal = CheckCarried(request, bytes)) return Refuse(request, *refusal);
  const CommandHandler* handler = HandlerOf(number);
  // The handler's test runs after the byte checks, so a malformed request is refused even when the
  // device would otherwise stay silent.
  if (handler != nullptr && handler->answers != nullptr && !handler->answers(model_, request)) {
    return std::nullopt;
  }
  if (request.command->operation == host::kOperationWrite) {
    // A refused write stores nothing; an accepted one stores, then tells process_ which variables
    // changed.
    if (auto refusal = device::CheckWrite(model_, request)) return Refuse(request, *refusal);
    const std::vector<std::string> written = Store(request);
    process_.AfterWrite(written, values_);
  }
  // The handler acts after the values are stored, so command 38 clears the bit that Store has just
  // set.
  if (handler != nullptr && handler->act != nullptr) handler->act(model_, request);
  EchoSubIndex(request);
  return Reply(request);
}

}  // namespace device
