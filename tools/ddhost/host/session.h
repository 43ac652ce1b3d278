#pragma once

// One run of ddhost: the component, the host's item model with every item registered, and the
// simulated device in the state that the options give. The host's values start as the device's
// (a host that has just read everything from the device).

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "refhost/model.h"
#include "tools/ddhost/host/component_source.h"
#include "tools/ddhost/host/device_time.h"
#include "tools/hartio/links/addressed_device.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/simdevice/simulated_device.h"

namespace ddhost {

class DeviceKeeper;

// How the device state is set, in this order: the factory configuration (or nothing with
// `blank`), then the state file, then each NAME=VALUE; then whether its process runs.
struct DeviceStateOptions {
  bool blank = false;
  std::string state_file;
  std::vector<std::string> sets;
  DeviceTimeChoice time;
  // The device's non-volatile memory (device_keeper.h): when it exists, the device is loaded from
  // it and `blank`, `state_file` and `sets` are passed over; a new one is set up from them.
  std::string store;
};

// Where the device is: the simulated device in this process (no URL), or a device reached over
// HART-IP (docs/hart-ip.md), whose frames may be written to a capture file, or on a serial line
// (docs/serial.md). A device of another type than the component's stops the session unless
// `force`; notes (what a port could not do, a device taken by force) go to `notes`.
struct DeviceChoice {
  std::string url;
  std::string pcap;
  bool force = false;
  std::ostream* notes = nullptr;
  // Behind a server of many devices: the device with this long address, whatever the URL chose.
  std::optional<wire::LongAddress> long_address;
};

// A value that the host could not read from a device across a link, and why ("command 174
// answered response code 32, Busy").
struct UnreadValue {
  std::string name;
  std::string reason;
};

class Session {
 public:
  // Throws UsageError for an unknown name or a value outside its variable's type (with the
  // state file's line), ModuleError for a component that cannot be loaded. With a device URL it
  // checks that the device is of the component's type and reads every value the device's
  // commands carry from the device (DeviceError when it cannot be reached or is of another
  // type); the state options then are a usage error, as they set up the simulated device. A
  // value it could not read stays empty and is told to `where.notes`, one line each.
  Session(const ModuleChoice& module, const DeviceStateOptions& state,
          const DeviceChoice& where = {});
  ~Session();

  Component& component() { return *component_; }
  refhost::Model& model() { return *model_; }
  // The simulated device; only for a session without a device URL.
  device::SimulatedDevice& device() { return *device_; }
  // The device across a link; null for the simulated device.
  links::AddressedDevice* remote_device() { return remote_.get(); }
  // What the host's commands go through: the simulated device, or the link to the remote one.
  wire::HartLink& link() { return remote_ ? static_cast<wire::HartLink&>(*remote_) : *device_; }
  bool remote() const { return remote_ != nullptr; }
  // The clock the simulated device's process runs on; null when it does not run.
  device::DeviceClock* clock() { return clock_.get(); }
  // The device's values: the simulated device's own, or for a remote device the values the host
  // holds (read from the device, and the factory configuration for what no command carries).
  std::vector<std::pair<std::string, host::Variant>> DeviceState() const;
  // The values that the reads of a remote device did not bring, in registration order; none for
  // the simulated device.
  const std::vector<UnreadValue>& unread() const { return unread_; }

  // The names of every registered item of one kind, or of all kinds.
  std::vector<std::string> Names(std::optional<host::ItemKind> kind = std::nullopt) const;
  // A UsageError naming an unknown item and the closest name.
  [[noreturn]] void UnknownItem(const std::string& what, const std::string& name,
                                std::optional<host::ItemKind> kind) const;

  // Copies the device's values into the host's model (every other value becomes empty) and runs
  // the post-read actions of what it read.
  void ReadDeviceState();

  // Set while post-read actions run (post_read_actions.h), so that their own reads start none.
  bool& post_read_running() { return post_read_running_; }

 private:
  void ApplyState(const DeviceStateOptions& state);
  // Reading asked the component for items; the host goes on from a model that holds only the
  // values, as a host that has just connected.
  void RestartModel();

  std::unique_ptr<Component> component_;
  std::unique_ptr<refhost::Model> model_;
  std::unique_ptr<device::SimulatedDevice> device_;
  std::unique_ptr<DeviceKeeper> keeper_;        // with a store
  std::unique_ptr<device::DeviceClock> clock_;  // what the device's process runs on, if it runs
  std::unique_ptr<links::AddressedDevice> remote_;
  bool post_read_running_ = false;
  std::vector<UnreadValue> unread_;
};

}  // namespace ddhost
