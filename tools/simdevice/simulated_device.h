#pragma once

// The simulated Tavorin 40: the default device of ddhost. It knows its commands and variables
// from the component, through its interfaces only: a host model over its values computes them
// (a model of its own, or one that many devices share, device_definitions.h), so it decodes each
// request by the same data items and wire types that the host encodes it with, refuses what a real
// device refuses and answers with the reply bytes of the command. Answering a request goes by
// concern: the transaction it is for (transaction_choice.h), the checks of a write
// (write_checks.h), the access lock (access_lock.h), what a particular command does besides (the
// handlers in simulated_device.cpp) and the reply's encoding (frame_codec.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dd_data_model.h"
#include "host/variant.h"
#include "refhost/model.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/device_definitions.h"
#include "tools/simdevice/device_process.h"
#include "tools/simdevice/device_request.h"
#include "tools/simdevice/own_commands.h"
#include "tools/simdevice/refusals.h"
#include "tools/simdevice/transmitter_variables.h"
#include "tools/simdevice/value_store.h"
#include "tools/simdevice/write_record.h"

namespace device {

// Device status bit that every accepted write sets and command 38 clears.
using wire::status_bit::kConfigurationChanged;

class SimulatedDevice : public wire::HartLink, private CommandedDevice {
 public:
  // A device in its factory configuration, its process not started (see Start).
  explicit SimulatedDevice(host::IDDDataModel& component);
  // A device in its factory configuration over definitions that other devices share. Only one
  // device's values are in the shared model at a time: the new device's are, so the one whose
  // values were there must be parked first.
  explicit SimulatedDevice(std::shared_ptr<DeviceDefinitions> definitions);

  // Keeps a copy of the device's values apart from the shared model, and brings them back into
  // it (the model keeps the values it holds until another device's come in). A parked device
  // must not be used.
  void Park();
  void Unpark();
  bool parked() const { return parked_; }
  DeviceDefinitions& definitions() { return *definitions_; }
  const DeviceDefinitions& definitions() const { return *definitions_; }

  // Every variable without a value, and no process.
  void Clear();
  void LoadFactoryConfiguration();
  // A variable's value or one of the device's own settings (`process.…`, `hart.…`,
  // process_settings.h). False for a name the device does not have or a setting's value it
  // cannot take.
  bool Set(std::string_view name, host::Variant value);
  host::Variant Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // What is wrong with a value for one of the device's own settings; empty when it fits (and for
  // a variable, whose values the host checks by the component's types).
  std::string SettingProblem(std::string_view name, const host::Variant& value) const;

  // Switches the device on: from now its process runs on `clock` (which must outlive the
  // device), and its values follow the clock before every answer. Without settings (a blank
  // device) nothing runs.
  void Start(const DeviceClock& clock);
  // Brings the values up to the clock (as every answer does first).
  void Sync();
  // A variable's wire type as the component defines it; code -1 when it defines none.
  wire::WireType TypeOf(std::string_view name);
  // The range the component gives a variable at the device's values; a side it gives none of is
  // missing.
  struct Range {
    std::optional<double> min;
    std::optional<double> max;
  };
  Range RangeOf(std::string_view name);
  // Every variable that holds a value, in registration order, then the device's own settings.
  std::vector<std::pair<std::string, host::Variant>> State() const;
  const TransmitterVariables& transmitter_variables() const { return definitions_->variables(); }
  DeviceProcess& running_process() { return process_; }
  // Every how many seconds the device sends its burst message, and the command whose reply that
  // is; nothing when it does not burst.
  std::optional<double> burst_period() const {
    if (!process_.has_settings() || process_.settings().burst_mode == 0) return std::nullopt;
    return process_.settings().burst_period;
  }
  std::uint8_t burst_command() const {
    return static_cast<std::uint8_t>(process_.settings().burst_command);
  }
  // How many times its configuration changed (each time the configuration-changed bit was set).
  std::uint32_t configuration_changes() const { return configuration_changes_; }

  // Answers one request with the reply's data bytes, which begin with the response code and the
  // device status; after a refusal nothing follows them. Nothing when the device stays silent:
  // a command it does not have, or command 11 with another tag.
  std::optional<std::vector<std::uint8_t>> Answer(std::int32_t command,
                                                  std::span<const std::uint8_t> request) override;

  // Called after every request of a command that writes (accepted or refused), before its reply
  // goes out; nothing is watched without one.
  void WatchWrites(WriteWatcher watcher) { watcher_ = std::move(watcher); }
  bool watched() const { return static_cast<bool>(watcher_); }
  // Who sends the requests from now on, as the write records name them.
  void SetRequester(std::string requester) { requester_ = std::move(requester); }
  // Whether a command may change the device: the component's write commands, and the device's
  // own commands but those that only read.
  bool Writes(std::int32_t command);

 private:
  class ModelValues final : public ValueStore {
   public:
    explicit ModelValues(refhost::Model& model) : model_(&model) {}
    host::Variant Get(std::string_view name) const override { return model_->Value(name); }
    bool Set(std::string_view name, host::Variant value) override {
      return model_->SetValue(name, std::move(value));
    }

   private:
    refhost::Model* model_;
  };

  std::vector<std::uint8_t> Refuse(const DeviceRequest& request, Refusal refusal);
  // Takes the values a write carries; an access code goes to the lock. Returns the variables
  // it changed.
  std::vector<std::string> Store(const DeviceRequest& request);
  // The reply echoes the sub-index that a request for a parameter addressed.
  void EchoSubIndex(const DeviceRequest& request);
  std::vector<std::uint8_t> Reply(const DeviceRequest& request);
  // The component's command of that number, if it has one.
  std::optional<std::string> ComponentCommand(std::int32_t number) const;
  // One request, watched or not.
  std::optional<std::vector<std::uint8_t>> AnswerRequest(std::int32_t command,
                                                         std::span<const std::uint8_t> request);
  // A command of the device's own (own_commands.h).
  std::vector<std::uint8_t> AnswerOwn(const OwnCommand& command,
                                      std::span<const std::uint8_t> request);
  std::uint8_t Status() const;
  // Command 15's placeholders receive the range values: the current output's 20 mA and 4 mA
  // values.
  void ShowPrimaryOutputInfo();

  // CommandedDevice
  ValueStore& values() override { return values_; }
  const TransmitterVariables& variables() const override { return definitions_->variables(); }
  DeviceProcess& process() override { return process_; }
  WriteCheck CheckAccess(std::string_view variable) override;
  WriteCheck CheckWrite(std::string_view variable, const host::Variant& value) override;
  bool Valid(std::string_view variable) override;

  std::shared_ptr<DeviceDefinitions> definitions_;
  refhost::Model& model_;
  ModelValues values_{model_};
  DeviceProcess process_{definitions_->variables()};
  std::uint32_t configuration_changes_ = 0;
  WriteWatcher watcher_;
  std::string requester_;
  // The values as they were when the device was last parked, in the order of
  // DeviceDefinitions::value_slots.
  std::vector<host::Variant> parked_values_;
  bool parked_ = false;
};

}  // namespace device
