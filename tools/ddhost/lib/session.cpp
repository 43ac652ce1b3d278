#include "tools/ddhost/lib/session.h"

#include "refhost/references.h"
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/lib/device_fit.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/json_value.h"
#include "tools/ddhost/lib/name_suggestion.h"
#include "tools/ddhost/lib/remote_device.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/text/shown_text.h"

namespace ddhost {
namespace {

// A whole number outside the range the component gives its variable: the polling address
// (0 to 15 under HART 5), the request preambles, the revisions. The device takes no such value
// by a write, and one set anyway leaves a device that no host reaches as the component describes
// it (at a polling address outside 0 to 15 it answers no short frame at all). Floating-point
// values are left alone: some of their ranges follow other values of the configuration.
std::string OutsideRange(device::SimulatedDevice& device, const std::string& name,
                         device::WireType type, const host::Variant& value) {
  if (!device::IsWholeNumberVariable(type) || !value.IsNumeric()) return {};
  const device::SimulatedDevice::Range range = device.RangeOf(name);
  if (!range.min && !range.max) return {};
  const auto [wire_low, wire_high] = device::WholeNumberLimits(type);
  const double low = range.min.value_or(wire_low);
  const double high = range.max.value_or(wire_high);
  const double number = value.ToNumber();
  if (number >= low && number <= high) return {};
  return FormatNumber(number) + " is outside its range, " + FormatNumber(low) + " to " +
         FormatNumber(high);
}

}  // namespace

Session::Session(const ModuleChoice& module, const DeviceStateOptions& state,
                 const DeviceChoice& where)
    : component_(OpenComponent(module)),
      model_(std::make_unique<refhost::Model>(component_->DataModel())) {
  model_->RegisterAll();
  if (!where.url.empty()) {
    RefuseStateOptions(state);
    remote_ = OpenRemoteDevice(where);
    CheckDeviceFits(*model_, component_->KernelInformation(), remote_->identity(),
                    "polling address " + std::to_string(remote_->polling_address()) + " on " +
                        remote_->link().Where(),
                    where.force, where.notes);
    ReadRemoteDeviceState(*this);
    // The reads computed commands and variables; the host goes on from a model that holds only
    // the values, as it does with the simulated device.
    const std::vector<std::pair<std::string, host::Variant>> values = HostValues(*model_);
    model_ = std::make_unique<refhost::Model>(component_->DataModel());
    model_->RegisterAll();
    for (const auto& [name, value] : values) model_->SetValue(name, value);
    return;
  }
  if (!where.pcap.empty()) throw UsageError("--pcap: needs a device over HART-IP (--device)");
  if (where.force) throw UsageError("--force: needs a device across a link (--device)");
  device_ = std::make_unique<device::SimulatedDevice>(component_->DataModel());
  ApplyState(state);
  clock_ = StartDeviceTime(*device_, state.time);
  ReadDeviceState();
}

Session::~Session() = default;

std::vector<std::pair<std::string, host::Variant>> Session::DeviceState() const {
  return device_ ? device_->State() : HostValues(*model_);
}

std::vector<std::string> Session::Names(std::optional<host::ItemKind> kind) const {
  std::vector<std::string> names;
  for (const host::ItemPtr& item : model_->item_list().items()) {
    const refhost::RefItemState* state = refhost::StateOf(item);
    if (state == nullptr || !state->reference) continue;
    if (kind && refhost::KindOf(state->reference) != *kind) continue;
    names.push_back(refhost::NameOf(state->reference));
  }
  return names;
}

void Session::UnknownItem(const std::string& what, const std::string& name,
                          std::optional<host::ItemKind> kind) const {
  const std::vector<std::string> names = Names(kind);
  throw UsageError("unknown " + what + " " + Quoted(name) + SuggestionSuffix(name, names));
}

void Session::SetDeviceValue(const std::string& name, const host::Variant& value,
                             const std::string& where) {
  if (!device_->Has(name)) {
    const std::vector<std::string> names = Names(host::ItemKind::Variable);
    throw UsageError(where + "unknown variable " + Quoted(name) + SuggestionSuffix(name, names));
  }
  const device::WireType type = device_->TypeOf(name);
  if (device::WireSize(type) > 0) {
    std::vector<std::uint8_t> scratch;
    if (const std::string problem = device::Encode(type, value, scratch); !problem.empty()) {
      throw UsageError(where + name + ": " + problem);
    }
  }
  if (const std::string problem = OutsideRange(*device_, name, type, value); !problem.empty()) {
    throw UsageError(where + name + ": " + problem);
  }
  if (const std::string problem = device_->SettingProblem(name, value); !problem.empty()) {
    throw UsageError(where + name + ": " + problem);
  }
  device_->Set(name, value);
}

void Session::ApplyState(const DeviceStateOptions& state) {
  if (state.blank) device_->Clear();
  if (!state.state_file.empty()) {
    for (const StateEntry& entry : ReadStateFile(state.state_file)) {
      SetDeviceValue(
          entry.name, entry.value,
          Printable(state.state_file, kShownPathBytes) + ":" + std::to_string(entry.line) + ": ");
    }
  }
  for (const std::string& set : state.sets) {
    const auto equals = set.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError("--set " + Printable(set) + ": expected NAME=VALUE");
    }
    const std::string name = set.substr(0, equals);
    SetDeviceValue(name, ParseSetValue(std::string_view(set).substr(equals + 1)), "--set: ");
  }
}

void Session::ReadDeviceState() {
  model_->ClearValues();
  // As the host would hold them after reading them: in the precision and form a frame carries.
  // The device's own settings are no variables of the host.
  for (const auto& [name, value] : device_->State()) {
    if (device::IsProcessEntry(name)) continue;
    model_->SetValue(name, device::AsCarried(device_->TypeOf(name), value));
  }
}

}  // namespace ddhost
