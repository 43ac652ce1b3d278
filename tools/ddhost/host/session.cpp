/*
 * Sets up one run: it opens the component and builds a fully registered model, then takes one of
 * two paths. With a URL it opens the remote device, checks that the device fits the component, and
 * reads the device's values, recording any that failed in unread_. Otherwise it builds the
 * simulated device and sets it up directly or through a DeviceKeeper store. It then starts its
 * clock and copies its state into the model. Both paths end with RestartModel, so the host goes on
 * from a fresh model holding only values.
 */
#include "tools/ddhost/host/session.h"

#include "refhost/command_definitions.h"
#include "refhost/multilingual.h"
#include "tools/ddhost/host/device_keeper.h"
#include "tools/ddhost/host/value_changes.h"

#include "refhost/references.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/name_suggestion.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/device_fit.h"
#include "tools/ddhost/host/device_setup.h"
#include "tools/ddhost/host/post_read_actions.h"
#include "tools/ddhost/host/remote_device.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {

Session::Session(const ModuleChoice& module, const DeviceStateOptions& state,
                 const DeviceChoice& where)
    : component_(OpenComponent(module)),
      model_(std::make_unique<refhost::Model>(component_->DataModel())) {
  model_->RegisterAll();
  if (!where.url.empty()) {
    // The state options set up a simulated device, so with a URL they are refused before anything
    // is opened.
    RefuseStateOptions(state);
    remote_ = OpenRemoteDevice(where);
    CheckDeviceFits(*model_, component_->KernelInformation(), remote_->identity(),
                    "polling address " + std::to_string(remote_->polling_address()) + " on " +
                        remote_->link().Where(),
                    where.force, where.notes);
    unread_ = ReadRemoteDeviceState(*this);
    if (where.notes != nullptr) {
      for (const UnreadValue& value : unread_) {
        *where.notes << "note: not read from the device: " << value.name << " (" << value.reason
                     << ")\n";
      }
    }
    RestartModel();
    return;
  }
  // These two checks run only when there is no URL, since the remote path has already returned.
  if (!where.pcap.empty()) throw UsageError("--pcap: needs a device over HART-IP (--device)");
  if (where.force) throw UsageError("--force: needs a device across a link (--device)");
  device_ = std::make_unique<device::SimulatedDevice>(component_->DataModel());
  // Without a store the state is applied directly. With one, the keeper either loads the existing
  // store or calls the ApplyState callback to set up a new one.
  if (state.store.empty()) {
    ApplyState(state);
  } else {
    DeviceKeeper::Words words;
    words.shown = [this](const std::string& name, const host::Variant& value) {
      return ShownValue(*this, name, value, Language::English);
    };
    // Gives the English text of a command's response code, or "" when the command or the code has
    // no text.
    words.code_text = [this](std::int32_t command, std::uint8_t code) -> std::string {
      const auto definition = refhost::FindCommand(*model_, command);
      const auto text = definition ? refhost::ResponseCodeText(*definition, code) : std::nullopt;
      return text ? std::string(refhost::SelectLanguage(*text, CodeOf(Language::English)))
                  : std::string();
    };
    keeper_ = std::make_unique<DeviceKeeper>(
        state.store, 1, [this](std::size_t) -> device::SimulatedDevice& { return *device_; },
        [this, &state](std::size_t) { ApplyState(state); }, std::move(words));
    // Until a face says who sends (a HART-IP peer, a web page), the requests are this command's.
    device_->SetRequester("command line");
    // Printed only when an existing store was loaded and a setup option was given, since those
    // options were then passed over.
    if (keeper_->loaded() && where.notes != nullptr &&
        (state.blank || !state.state_file.empty() || !state.sets.empty())) {
      *where.notes << "note: the device is loaded from its store " << state.store
                   << "; --blank, --state and --set set up a new store only\n";
    }
  }
  // The clock starts after the state is set, so the process runs from the applied or loaded state.
  clock_ = StartDeviceTime(*device_, state.time);
  ReadDeviceState();
  RestartModel();
}

Session::~Session() = default;

std::vector<std::pair<std::string, host::Variant>> Session::DeviceState() const {
  // A remote session has no device_, so its state is the values the host holds.
  return device_ ? device_->State() : HostValues(*model_);
}

std::vector<std::string> Session::Names(std::optional<host::ItemKind> kind) const {
  std::vector<std::string> names;
  for (const host::ItemPtr& item : model_->item_list().items()) {
    const refhost::RefItemState* state = refhost::StateOf(item);
    // Items without refhost state or a reference have no name to list.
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

void Session::ApplyState(const DeviceStateOptions& state) {
  ApplyDeviceState(*device_, state);
}

void Session::ReadDeviceState() {
  // Clearing first leaves every value that the device state does not name empty.
  model_->ClearValues();
  // As the host would hold them after reading them: in the precision and form a frame carries.
  // The device's own settings are no variables of the host.
  std::vector<std::string> read;
  for (const auto& [name, value] : device_->State()) {
    if (device::IsProcessEntry(name)) continue;
    model_->SetValue(name, wire::AsCarried(device_->TypeOf(name), value));
    read.push_back(name);
  }
  // Post-read actions run only for the names actually copied, not for process entries.
  RunPostReadActions(*this, read);
}

void Session::RestartModel() {
  // The values are taken before the old model is replaced; the new model registers every item and
  // then gets each value back.
  const std::vector<std::pair<std::string, host::Variant>> values = HostValues(*model_);
  model_ = std::make_unique<refhost::Model>(component_->DataModel());
  model_->RegisterAll();
  for (const auto& [name, value] : values) model_->SetValue(name, value);
}

}  // namespace ddhost
