/*
 * Opens the link that a device URL names and reads a remote device's whole state into the host's
 * model. OpenLink picks a serial or HART-IP link from the URL. OpenIoSystem and OpenRemoteDevice
 * build on OpenLink, and OpenIoSystem keeps the link only when polling address 0 identifies as an
 * I/O system. ReadRemoteDeviceState seeds the model with factory values, sends each transaction
 * that ReadSteps orders, and lets ReadOutcome track which carried values came; HostValues then
 * lists the non-empty ones.
 */
#include "tools/ddhost/host/remote_device.h"

#include <map>
#include <set>
#include <stdexcept>

#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/capture_notes.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/host/plant_monitor.h"
#include "tools/hartio/hartip/device_url.h"
#include "tools/hartio/hartip/hartip_frame_link.h"
#include "tools/hartio/serial/serial_link.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/factory_configuration.h"

namespace ddhost {
namespace {

struct ReadStep {
  std::int32_t command = 0;
  std::int32_t transaction = 0;
  std::string index;  // the transaction's index variable; empty when it has none
};

// Only commands whose operation is a read count. Indexed transactions come first and plain ones
// after, each group in the model's command order.
std::vector<ReadStep> ReadSteps(refhost::Model& model) {
  std::vector<ReadStep> indexed;
  std::vector<ReadStep> plain;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Command)) {
    const std::string name = refhost::NameOf(refhost::StateOf(item)->reference);
    const device::CommandDefinition command = device::ReadCommand(model, name);
    if (command.operation != host::kOperationRead) continue;
    for (const device::TransactionFields& transaction : command.transactions) {
      ReadStep step{command.number, transaction.number, {}};
      for (const wire::Field& field : transaction.request) {
        // When several request fields are indexed, the last one with a variable names the index.
        if (field.index && !field.variable.empty()) step.index = field.variable;
      }
      (step.index.empty() ? plain : indexed).push_back(step);
    }
  }
  indexed.insert(indexed.end(), plain.begin(), plain.end());
  return indexed;
}

// Which of the values that the reads are meant to carry came, and why the others did not. A
// value that no read brought is emptied at once, so that no later read is defined by a value the
// device never gave (command 2 follows the output assignment), and so it stays.
class ReadOutcome {
 public:
  explicit ReadOutcome(refhost::Model& model) : model_(model) {}

  // A name that any earlier transfer brought is never emptied by a later one that lacks it. A name
  // that failed before but comes now leaves unread_.
  void Take(const Transfer& transfer) {
    std::set<std::string> brought;
    for (const auto& [name, value] : transfer.result.values) brought.insert(name);
    for (const std::string& name : transfer.carries) {
      if (brought.count(name) > 0) {
        read_.insert(name);
        unread_.erase(name);
      } else if (read_.count(name) == 0) {
        // A name that fails again keeps the latest reason.
        unread_[name] = Why(transfer);
        model_.SetValue(name, host::Variant());
      }
    }
  }

  // In registration order.
  std::vector<UnreadValue> Unread() const {
    // The walk over the model's variables gives registration order rather than the map's name
    // order.
    std::vector<UnreadValue> unread;
    for (const host::ItemPtr& item : model_.ItemsOf(host::ItemKind::Variable)) {
      const std::string name = refhost::NameOf(refhost::StateOf(item)->reference);
      if (const auto found = unread_.find(name); found != unread_.end()) {
        unread.push_back({name, found->second});
      }
    }
    return unread;
  }

 private:
  static std::string Why(const Transfer& transfer) {
    const std::string command = "command " + std::to_string(transfer.command);
    // An empty refusal means the reply had no data; otherwise, for example, "command 48 answered
    // response code 16, " followed by the refusal text.
    if (transfer.refusal.empty()) return command + " answered without data";
    return command + " answered response code " + std::to_string(transfer.result.response_code) +
           ", " + transfer.refusal;
  }

  refhost::Model& model_;
  std::set<std::string> read_;
  std::map<std::string, std::string> unread_;
};

}  // namespace

void RefuseStateOptions(const DeviceStateOptions& state) {
  // Any one state option is enough to refuse.
  if (state.blank || !state.state_file.empty() || !state.sets.empty() || state.time.given() ||
      !state.store.empty()) {
    throw UsageError(
        "--blank, --state, --set, --store, --at and --clock set up the simulated device in this "
        "process; for a device over HART-IP or a serial line give them to its server (ddhost "
        "serve)");
  }
}

OpenedLink OpenLink(const DeviceChoice& where) {
  OpenedLink opened;
  try {
    // Serial URLs are tested first, and --pcap is refused for them before anything is opened.
    if (serial::IsSerialUrl(where.url)) {
      if (!where.pcap.empty()) {
        throw UsageError("--pcap: writes HART-IP messages; a serial line has none");
      }
      const serial::SerialOptions options = serial::ParseSerialUrl(where.url);
      opened.polling_address = options.polling_address;
      std::vector<std::string> notes;
      opened.link = serial::OpenSerialLink(options, notes);
      // With no notes stream, the port's notes are dropped.
      if (where.notes != nullptr) {
        for (const std::string& note : notes) *where.notes << "note: " << note << "\n";
      }
      return opened;
    }
    // rfind with position 0 is a prefix test for either HART-IP scheme.
    if (where.url.rfind(hartip::kPlainScheme, 0) != 0 &&
        where.url.rfind(hartip::kSecureScheme, 0) != 0) {
      throw UsageError("--device " + Printable(where.url) +
                       ": expected hartip://HOST[:PORT][?…], hartips://HOST[:PORT]?keys=FILE[&…] "
                       "or serial:PATH[?…]");
    }
    hartip::ClientOptions options = hartip::ParseDeviceUrl(where.url);
    options.pcap_path = where.pcap;
    options.capture_notes = CaptureNotesTo(where.notes);
    opened.polling_address = options.polling_address;
    opened.device_id = options.device_id;
    opened.tag = options.tag;
    // The long address comes from the choice, not from the URL.
    opened.long_address = where.long_address;
    opened.link = std::make_unique<hartip::HartIpFrameLink>(options);
    return opened;
  } catch (const std::invalid_argument& error) {
    throw UsageError(error.what());
  } catch (const wire::LinkError& error) {
    throw DeviceError(error.what());
  }
}

std::unique_ptr<links::FrameLink> OpenIoSystem(const DeviceChoice& where) {
  // A serial URL or a chosen long address yields nothing without opening a link.
  if (serial::IsSerialUrl(where.url) || where.long_address) return nullptr;
  OpenedLink opened = OpenLink(where);
  // A URL that picks a device behind the server yields nothing; the opened link closes when opened
  // goes out of scope.
  if (opened.polling_address != 0 || opened.device_id || !opened.tag.empty()) return nullptr;
  try {
    if (!PlantMonitor::IdentifyIoSystem(*opened.link)) return nullptr;
  } catch (const wire::LinkError& error) {
    throw DeviceError(error.what());
  }
  return std::move(opened.link);
}

std::unique_ptr<links::AddressedDevice> OpenRemoteDevice(const DeviceChoice& where) {
  OpenedLink opened = OpenLink(where);
  try {
    // A LinkError thrown while building the addressed device becomes a DeviceError.
    return std::make_unique<links::AddressedDevice>(
        std::move(opened.link), links::DeviceSelection{.polling_address = opened.polling_address,
                                                       .device_id = opened.device_id,
                                                       .tag = opened.tag,
                                                       .long_address = opened.long_address});
  } catch (const wire::LinkError& error) {
    throw DeviceError(error.what());
  }
}

std::vector<UnreadValue> ReadRemoteDeviceState(Session& session) {
  refhost::Model& model = session.model();
  // Clearing first keeps no value from an earlier read in the model.
  model.ClearValues();
  for (const device::FactoryValue& value : device::FactoryValues()) {
    const std::string name(value.name);
    // Each factory setting is converted to the type its frame carries, so the host starts from
    // values as a reply would give them.
    model.SetValue(name,
                   wire::AsCarried(device::WireTypeOf(model, name), value.setting.ToVariant()));
  }
  ReadOutcome outcome(model);
  for (const ReadStep& step : ReadSteps(model)) {
    if (step.index.empty()) {
      outcome.Take(SendCommand(session, step.command, step.transaction));
      continue;
    }
    // The index variable is set to each of its values in turn for one send each, then restored.
    const host::Variant before = model.Value(step.index);
    for (const host::Variant& number : refhost::IndexValues(model, step.index)) {
      model.SetValue(step.index, number);
      outcome.Take(SendCommand(session, step.command, step.transaction));
    }
    model.SetValue(step.index, before);
  }
  return outcome.Unread();
}

std::vector<std::pair<std::string, host::Variant>> HostValues(const refhost::Model& model) {
  std::vector<std::pair<std::string, host::Variant>> values;
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Variable)) {
    auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(item);
    // Items that are not RefVariable, and variables with an empty value, are left out.
    if (variable && !variable->value.IsEmpty()) {
      values.emplace_back(refhost::NameOf(variable->reference), variable->value);
    }
  }
  return values;
}

}  // namespace ddhost
