#pragma once

// The running process of the simulated device, bound to its values: it reads the configuration
// from them, steps the pure process model (process_model.h) to the clock, and writes back the
// measured values, totalizers, operating hours, loop current, percent of range and the status
// bits it owns. Everything it keeps is a few plain values beside the device's values.
//
// A device whose process is not started (no clock) is a snapshot: only what a command writes
// changes (and a totalizer reset acts). Once started, the values follow the clock before every
// answer, and the outputs follow every accepted write.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/loop_current.h"
#include "tools/simdevice/process_model.h"
#include "tools/simdevice/process_settings.h"
#include "tools/simdevice/transmitter_variables.h"
#include "tools/simdevice/value_store.h"

namespace device {

class DeviceProcess {
 public:
  explicit DeviceProcess(const TransmitterVariables& variables) : variables_(&variables) {}

  // Settings: a device without them (a blank one) has no process.
  bool has_settings() const { return has_settings_; }
  void ClearSettings();
  // Takes one `process.…`/`hart.…` entry; what is wrong with the value, or an empty text.
  std::string SetEntry(std::string_view name, const host::Variant& value);
  // The entries as the state holds them now (process time included); none without settings.
  std::vector<std::pair<std::string, host::Variant>> Entries() const;
  std::optional<host::Variant> Entry(std::string_view name) const;
  const ProcessSettings& settings() const { return settings_; }
  ProcessSettings& settings() { return settings_; }

  // Switches the device on at the clock's present time: the process takes the values as they
  // stand at the settings' process time, and the cold start bit is set.
  void Start(const DeviceClock& clock, ValueStore& values);
  bool started() const { return clock_ != nullptr; }
  // Steps the process to the clock and shows its values; nothing when the clock has not moved.
  void Sync(ValueStore& values);
  // After an accepted write of these variables: totalizer resets and written counters are taken
  // over, and the outputs follow the new configuration.
  void AfterWrite(std::span<const std::string> written, ValueStore& values);
  // Loop current, percent of range and the status bits, at the values as they stand.
  void PublishOutputs(ValueStore& values);
  // A reply has gone out: the cold start bit is reported once.
  void AfterReply(ValueStore& values);
  // Command 42: fixed current ends, the device starts again (cold start).
  void MasterReset(ValueStore& values);

  // The loop current fixed by command 40; nothing while it follows the primary variable.
  std::optional<double> fixed_current;

  // The current output as the values configure it.
  LoopConfig LoopOf(const ValueStore& values) const;
  // The configuration of the measurement as the values give it, in base units.
  static ProcessConfig ConfigOf(const ValueStore& values);
  const ProcessState& state() const { return state_; }

 private:
  void Adopt(ValueStore& values);
  void AdoptCounters(std::span<const std::string> written, ValueStore& values);
  // Both take the configuration as ConfigOf gives it at the values as they stand; neither writes
  // a value that the configuration is read from, so one reading serves a whole step.
  void PublishMeasurement(ValueStore& values, const ProcessConfig& config);
  void PublishOutputs(ValueStore& values, const ProcessConfig& config);
  void ResetTotalizer(int n, ValueStore& values);

  const TransmitterVariables* variables_;
  ProcessSettings settings_;
  bool has_settings_ = false;
  const DeviceClock* clock_ = nullptr;
  double last_clock_ = 0;
  bool cold_start_ = false;
  double held_current_ = 4;
  ProcessState state_;
};

}  // namespace device
