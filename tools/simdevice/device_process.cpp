/*
 * Binds the pure process model to one device's values. Start adopts the values into ProcessState
 * and anchors the clock. Sync then steps the state by the clock's elapsed seconds and writes back
 * the measured values, totalizers and operating hours, then the loop current and status bits.
 * AfterWrite acts on reset commands, takes written counters over and republishes at the same
 * process time. ConfigOf and LoopOf reread the configuration from the values on each call, so
 * between calls only the settings, the state, the clock anchor, the held current and the cold
 * start flag persist.
 */
#include "tools/simdevice/device_process.h"

#include "tools/simdevice/variable_names.h"

#include <algorithm>
#include <array>

namespace device {
namespace {

// These command variables act only when written with the value below, and are then set back to 0
// in the values.
constexpr std::string_view kResetAll = "TOTALLRST";
constexpr std::string_view kSystemReset = "SUPERVISIONRST";
constexpr std::int32_t kYes = 1;
constexpr std::int32_t kRestartSystem = 1;
// These are the device status bits this process recomputes on every publish; all other bits of the
// status value pass through unchanged.
constexpr std::uint8_t kOwnedStatusBits = 0x3F;

// These are the variable names of one totalizer: the sum and the inventory each appear under two
// names that are published with the same value, with their overflow counters beside them, plus the
// reset and mode variables.
struct TotalizerNames {
  std::string_view sum;
  std::string_view shown_sum;
  std::string_view overflow;
  std::string_view inventory;
  std::string_view shown_inventory;
  std::string_view inventory_overflow;
  std::string_view reset;
  std::string_view mode;
};

// Index 0 is totalizer 1 and index 1 is totalizer 2. ConfigOf, AdoptCounters, ResetTotalizer and
// PublishMeasurement loop n over 0 and 1 against this table and ProcessState's totalizers.
constexpr TotalizerNames kTotalizers[2] = {
    {"TOTSUM1", "TOTSUMTOT1", "TOTOVERFLOW1", "TOTSUMINVENT1", "TOTSUMINVENTTOT1",
     "TOTOVERFLOWINVENT1", "TOTRST1", "TOTMODE1"},
    {"TOTSUM2", "TOTSUMTOT2", "TOTOVERFLOW2", "TOTSUMINVENT2", "TOTSUMINVENTTOT2",
     "TOTOVERFLOWINVENT2", "TOTRST2", "TOTMODE2"},
};

constexpr std::string_view kOperatingHours = "SUPERVISIONOPERATIONHOURS";
constexpr std::string_view kOperatingHoursSinceReset = "SUPERVISIONOPERATIONHOURSSINCERESET";

// The measured values: their variables and quantities.
struct MeasuredVariable {
  std::string_view variable;
  Quantity quantity;
  // A member pointer into Measurement, so one table drives both the reading in Adopt and the
  // writing in PublishMeasurement.
  double Measurement::*field;
};

constexpr MeasuredVariable kMeasured[] = {
    {"MEASVARMASSFLOW", Quantity::MassFlow, &Measurement::mass_flow},
    {"MEASVARVOLFLOW", Quantity::VolumeFlow, &Measurement::volume_flow},
    {"MEASVARSTDVOLFLOW", Quantity::CorrectedVolumeFlow, &Measurement::corrected_volume_flow},
    {"MEASVARDENSITY", Quantity::Density, &Measurement::density},
    {"MEASVARSTDDENSITY", Quantity::ReferenceDensity, &Measurement::reference_density},
    {"MEASVARTEMPERATURE", Quantity::Temperature, &Measurement::temperature},
};

// The quantities of the flow assignments (low-flow cut-off: 1 to 3) and of the simulated
// measured values (1 to 6), in the order of kMeasured.
Quantity MeasuredQuantity(std::int32_t number) {
  // Out-of-range numbers are clamped, not rejected: 4 gives index 3 (Density), 0 gives index 0
  // (MassFlow), and 9 gives index 5 (Temperature). ConfigOf checks the range before calling.
  return kMeasured[static_cast<std::size_t>(std::clamp(number, 1, 6) - 1)].quantity;
}

// Converts a variable's value from the unit selected for its quantity into the base unit the
// process model works in.
double InBase(const ValueStore& values, Quantity quantity, std::string_view variable) {
  return ToBase(quantity, values.Number(SystemUnitSelector(quantity)), values.Number(variable));
}

// The device's own status bits (command 48) that the process sets: byte, bit.
struct OwnBit {
  std::size_t byte;
  std::uint8_t bit;
};
// Each entry is a byte index into the transmitter status bytes and a single-bit mask, so
// kFlowLimit{19, 32} is bit 5 of byte 19.
constexpr OwnBit kRangeCurrent1{7, 8};
constexpr OwnBit kTotalizerOverflow{8, 128};
constexpr OwnBit kSimulatedCurrent1{14, 128};
constexpr OwnBit kZeroReturn{14, 8};
constexpr OwnBit kSimulatedPulse1{15, 128};
constexpr OwnBit kSimulatedFrequency1{15, 8};
constexpr OwnBit kSimulatedRelay1{16, 128};
constexpr OwnBit kSimulatedStatusInput1{17, 128};
constexpr OwnBit kSimulatedMeasurand{18, 16};
constexpr OwnBit kSimulatedFailsafe{18, 8};
constexpr OwnBit kFlowLimit{19, 32};
constexpr OwnBit kOwnBits[] = {
    kRangeCurrent1,      kTotalizerOverflow,   kSimulatedCurrent1, kZeroReturn,
    kSimulatedPulse1,    kSimulatedFrequency1, kSimulatedRelay1,   kSimulatedStatusInput1,
    kSimulatedMeasurand, kSimulatedFailsafe,   kFlowLimit};

}  // namespace

// After this, Entries reports nothing and Start does nothing until SetEntry succeeds again.
void DeviceProcess::ClearSettings() {
  settings_ = {};
  has_settings_ = false;
}

std::string DeviceProcess::SetEntry(std::string_view name, const host::Variant& value) {
  // Edits a copy so a rejected value leaves the settings as they were; the first accepted entry
  // starts from default settings.
  ProcessSettings changed = has_settings_ ? settings_ : ProcessSettings{};
  std::string problem = SetProcessEntry(changed, name, value);
  if (problem.empty()) {
    settings_ = changed;
    has_settings_ = true;
  }
  return problem;
}

std::vector<std::pair<std::string, host::Variant>> DeviceProcess::Entries() const {
  if (!has_settings_) return {};
  ProcessSettings now = settings_;
  // Once running, the process time lives in the state and advances with Sync, so it replaces the
  // time stored in the settings.
  if (started()) now.time = state_.time;
  return ProcessEntries(now);
}

std::optional<host::Variant> DeviceProcess::Entry(std::string_view name) const {
  if (!has_settings_) return std::nullopt;
  ProcessSettings now = settings_;
  if (started()) now.time = state_.time;
  return ProcessEntry(now, name);
}

ProcessConfig DeviceProcess::ConfigOf(const ValueStore& values) {
  ProcessConfig config;
  config.reverse_installation = values.Whole("SYSPARAINSTALLEDDIRECTION") == 1;
  // The status input, when fitted and simulated at its active level, resets totalizer 1 or
  // returns the flow to zero while it stays there.
  const bool input_active = values.Whole("HWBLOCKTABLEENTRY4") == 76 &&
                            values.Whole("STATEINPSIM") == 1 &&
                            values.Whole("STATEINPSIMVAL") == values.Whole("STATEINPACTIVELEVEL");
  const std::int32_t input = values.Whole("STATEINPASSIGN");
  config.zero_return =
      values.Whole("SYSPARAPOSITIVEZERORETURN") == 1 || (input_active && input == 2);
  config.totalizer1_held_at_zero = input_active && input == 1;
  const std::int32_t low_flow = values.Whole("PROCPARAASSIGNLOWFLOW");
  // The cut-off is configured only for assignments 1 to 3; otherwise config keeps its defaults.
  // The on-value is made positive with fabs, and the hysteresis is taken as stored, without unit
  // conversion.
  if (low_flow >= 1 && low_flow <= 3) {
    config.low_flow_quantity = static_cast<std::uint8_t>(low_flow);
    config.low_flow_on =
        std::fabs(InBase(values, MeasuredQuantity(low_flow), "PROCPARALOWFLOWCUTONVAL"));
    config.low_flow_hysteresis = values.Number("PROCPARALOWFLOWCUTHYST");
  }
  const std::int32_t simulated = values.Whole("SUPERVISIONSIMMEASVAR");
  // Values 1 to 6 are cast straight to Simulated and also pick the quantity used to convert the
  // simulation value; anything else leaves config.simulated as default-constructed.
  if (simulated >= 1 && simulated <= 6) {
    config.simulated = static_cast<Simulated>(simulated);
    config.simulation_value = InBase(values, MeasuredQuantity(simulated), "SUPERVISIONSIMVAL");
  }
  config.failsafe = values.Whole("SUPERVISIONSIMFAILSAFEMODE") == 1;
  // The stored value is clamped into range before the cast, so a stored 7 becomes 2.
  config.totalizer_failsafe =
      static_cast<TotalizerFailsafe>(std::clamp(values.Whole("TOTALLFAILSAFEMODE"), 0, 2));
  for (int n = 0; n < 2; ++n) {
    TotalizerConfig& totalizer = config.totalizers[n];
    const UnitSource unit = TotalizerUnit(n + 1, values);
    // Volume counts as 2, corrected volume as 3, and any other quantity as 1. unit_base falls back
    // to 1 when UnitOf finds no row for the selected unit.
    totalizer.counted = unit.quantity == Quantity::Volume            ? 2
                        : unit.quantity == Quantity::CorrectedVolume ? 3
                                                                     : 1;
    const std::optional<UnitRow> row = UnitOf(unit.quantity, values.Number(unit.selector));
    totalizer.unit_base = row ? row->base : 1;
    totalizer.mode =
        static_cast<TotalizerMode>(std::clamp(values.Whole(kTotalizers[n].mode), 0, 2));
  }
  return config;
}

LoopConfig DeviceProcess::LoopOf(const ValueStore& values) const {
  LoopConfig config;
  const std::int32_t primary = values.Whole(variable::kPrimaryAssignment);
  // A primary assignment counts only if it is nonzero and found among the transmitter variables;
  // otherwise PublishOutputs computes the loop with a primary value of 0.
  config.has_primary = primary != 0 && variables_->Find(primary) != nullptr;
  config.lower = values.Number("CURROUTPASSIGNEDVAL04MA");
  config.upper = values.Number("CURROUTPASSIGNEDVAL20MA");
  config.symmetric = values.Whole("CURROUTPMEASURINGMODE") == 1;
  config.limits = LimitsOfSpan(values.Whole("CURROUTPSPAN"));
  config.failsafe = values.Whole("SUPERVISIONSIMFAILSAFEMODE") == 1;
  config.failsafe_mode =
      static_cast<CurrentFailsafe>(std::clamp(values.Whole("CURROUTPFAILSAFEMODE"), 0, 3));
  if (values.Whole("CURROUTPSIMMODE") == 1) config.simulated = values.Number("CURROUTPSIMVAL");
  config.adjust = values.Whole(variable::kTrimSelection);
  // Copied on each call, so a change by command 40 or MasterReset shows at the next publish.
  config.fixed = fixed_current;
  config.multidrop = values.Whole("polling_address") != 0;
  return config;
}

void DeviceProcess::Start(const DeviceClock& clock, ValueStore& values) {
  if (!has_settings_) return;
  clock_ = &clock;
  // Anchors the first Sync, so the first step covers only the time since Start.
  last_clock_ = clock.Seconds();
  state_ = ProcessState{};
  state_.time = settings_.time;
  // Adopt runs after the state reset and the time are set, so the adopted measurement and counters
  // are not overwritten.
  Adopt(values);
  // cold_start_ makes PublishOutputs keep the bit set until AfterReply clears it; the bit is also
  // set in the values directly, for a reply that comes before any publish.
  cold_start_ = true;
  values.Set(variable::kDeviceStatus, host::Variant::Long(values.Whole(variable::kDeviceStatus) |
                                                          wire::status_bit::kColdStart));
}

void DeviceProcess::Adopt(ValueStore& values) {
  Measurement measured;
  for (const MeasuredVariable& variable : kMeasured) {
    // Each measured value is read in base units for AdoptMeasurement to fit the state to it.
    measured.*variable.field = InBase(values, variable.quantity, variable.variable);
  }
  AdoptMeasurement(settings_, ConfigOf(values), measured, state_);
  static constexpr std::array<std::string_view, 6> kAll = {
      "TOTSUM1", "TOTOVERFLOW1", "TOTSUMINVENT1", "TOTSUM2", "TOTOVERFLOW2", "TOTSUMINVENT2"};
  // These are the eight counter names of both totalizers, so AdoptCounters takes every counter
  // over as if all had been written.
  std::vector<std::string> all(kAll.begin(), kAll.end());
  for (const auto& totalizer : kTotalizers) all.emplace_back(totalizer.inventory_overflow);
  AdoptCounters(all, values);
  state_.operating_seconds = values.Number(kOperatingHours);
  state_.operating_seconds_since_reset = values.Number(kOperatingHoursSinceReset);
}

void DeviceProcess::AdoptCounters(std::span<const std::string> written, ValueStore& values) {
  for (int n = 0; n < 2; ++n) {
    const TotalizerNames& names = kTotalizers[n];
    Totalizer& counter = state_.totalizers[n];
    // A name matching neither totalizer is ignored. When both a sum and its shown twin are
    // written, the one later in the list wins.
    for (const std::string& name : written) {
      if (name == names.sum || name == names.shown_sum) counter.sum = values.Number(name);
      if (name == names.overflow) counter.overflow = values.Number(name);
      if (name == names.inventory || name == names.shown_inventory) {
        counter.inventory = values.Number(name);
      }
      if (name == names.inventory_overflow) counter.inventory_overflow = values.Number(name);
    }
  }
}

void DeviceProcess::ResetTotalizer(int n, ValueStore& values) {
  const TotalizerNames& names = kTotalizers[n];
  // Only the sum and the overflow are zeroed; the inventory counters are left as they are.
  state_.totalizers[n].sum = state_.totalizers[n].overflow = 0;
  for (std::string_view name : {names.sum, names.shown_sum, names.overflow}) {
    values.Set(name, host::Variant::Double(0));
  }
  values.Set(names.reset, host::Variant::Long(0));
}

void DeviceProcess::Sync(ValueStore& values) {
  if (!started()) return;
  const double now = clock_->Seconds();
  // No step happens when time stands still, goes back or is not a number, so Step never gets a
  // zero or negative interval. last_clock_ stays put, so time before the clock passes it again is
  // not counted.
  if (!(now > last_clock_)) return;
  const ProcessConfig config = ConfigOf(values);
  // Step returns a new state from the old one and the elapsed time; for example, with last_clock_
  // at 10.0 and now at 10.5 it steps by 0.5 seconds.
  state_ = Step(settings_, config, state_, now - last_clock_);
  last_clock_ = now;
  PublishMeasurement(values, config);
  PublishOutputs(values, config);
}

void DeviceProcess::AfterWrite(std::span<const std::string> written, ValueStore& values) {
  // Without settings nothing is done, not even the resets; an unstarted process with settings
  // still acts on them.
  if (!has_settings_) return;
  for (const std::string& name : written) {
    for (int n = 0; n < 2; ++n) {
      // A reset acts only when written with 1; any other written value is ignored.
      if (name == kTotalizers[n].reset && values.Whole(name) == kYes) ResetTotalizer(n, values);
    }
    if (name == kResetAll && values.Whole(name) == kYes) {
      ResetTotalizer(0, values);
      ResetTotalizer(1, values);
      values.Set(kResetAll, host::Variant::Long(0));
    }
    if (name == kSystemReset && values.Whole(name) == kRestartSystem) {
      values.Set(kSystemReset, host::Variant::Long(0));
      // The reset variable is cleared before MasterReset, which republishes if the process is
      // started.
      MasterReset(values);
    }
  }
  // On an unstarted process, written counters stay only in the values; Start adopts the state from
  // them later.
  if (!started()) return;
  // This runs after the resets, so a counter written in the same batch as its reset reads the zero
  // the reset just stored.
  AdoptCounters(written, values);
  // A write can change what the device measures (a simulation, the installation direction),
  // so the values are measured again at the same process time.
  const ProcessConfig config = ConfigOf(values);
  PublishMeasurement(values, config);
  PublishOutputs(values, config);
}

void DeviceProcess::PublishMeasurement(ValueStore& values, const ProcessConfig& config) {
  // Measure derives the values from the state without advancing time; each value is then converted
  // from base into the unit currently selected for its quantity.
  const Measurement measured = Measure(settings_, config, state_);
  for (const MeasuredVariable& variable : kMeasured) {
    values.Set(variable.variable,
               host::Variant::Double(FromBase(variable.quantity,
                                              values.Number(SystemUnitSelector(variable.quantity)),
                                              measured.*variable.field)));
  }
  for (int n = 0; n < 2; ++n) {
    const TotalizerNames& names = kTotalizers[n];
    const Totalizer& counter = state_.totalizers[n];
    values.Set(names.sum, host::Variant::Double(counter.sum));
    values.Set(names.shown_sum, host::Variant::Double(counter.sum));
    values.Set(names.overflow, host::Variant::Double(counter.overflow));
    values.Set(names.inventory, host::Variant::Double(counter.inventory));
    values.Set(names.shown_inventory, host::Variant::Double(counter.inventory));
    values.Set(names.inventory_overflow, host::Variant::Double(counter.inventory_overflow));
  }
  values.Set(kOperatingHours, host::Variant::Double(state_.operating_seconds));
  values.Set(kOperatingHoursSinceReset,
             host::Variant::Double(state_.operating_seconds_since_reset));
}

void DeviceProcess::PublishOutputs(ValueStore& values) {
  PublishOutputs(values, ConfigOf(values));
}

void DeviceProcess::PublishOutputs(ValueStore& values, const ProcessConfig& config) {
  const LoopConfig loop = LoopOf(values);
  const std::int32_t primary = values.Whole(variable::kPrimaryAssignment);
  // The current follows the primary variable's value, or 0 without a primary. held_current_ is
  // passed in and updated only outside failsafe, so it keeps the last current from before failsafe
  // began.
  const LoopOutput output =
      LoopCurrent(loop, loop.has_primary ? variables_->Value(primary, values) : 0, held_current_);
  if (!loop.failsafe) held_current_ = output.current;
  values.Set("CURROUTPNOMINALCURR", host::Variant::Double(output.current));
  values.Set("flow_percent_range", host::Variant::Double(output.percent));

  // All status bytes are read, only the owned bits are cleared, and each is set again from its
  // present condition. A bit therefore drops as soon as its condition ends, while bits from other
  // sources survive.
  std::array<std::int32_t, variable::kTransmitterStatusBytes> bytes{};
  for (std::size_t i = 0; i < variable::kTransmitterStatusBytes; ++i)
    bytes[i] = values.Whole(variable::TransmitterStatusByte(i));
  for (const OwnBit& own : kOwnBits) bytes[own.byte] &= ~own.bit;
  const auto set = [&](OwnBit own, bool on) {
    if (on) bytes[own.byte] |= own.bit;
  };
  set(kRangeCurrent1, output.saturated);
  set(kTotalizerOverflow, values.Number("TOTOVERFLOW1") != 0 || values.Number("TOTOVERFLOW2") != 0);
  set(kSimulatedCurrent1, loop.simulated.has_value());
  set(kZeroReturn, config.zero_return);
  set(kSimulatedPulse1, values.Whole("PULSEOUTPSIMMODE") != 0);
  set(kSimulatedFrequency1, values.Whole("FREQOUTPSIMMODE") == 1);
  set(kSimulatedRelay1, values.Whole("STATERELOUTPSIMMODE") == 1);
  set(kSimulatedStatusInput1, values.Whole("STATEINPSIM") == 1);
  set(kSimulatedMeasurand, config.simulated != Simulated::None);
  set(kSimulatedFailsafe, config.failsafe);
  // The mass flow variable is found by name; if several match, the last one is used, and with none
  // the flow limit bit stays clear.
  const TransmitterVariable* mass_flow = nullptr;
  for (const TransmitterVariable& variable : variables_->all()) {
    if (variable.variable == "MEASVARMASSFLOW") mass_flow = &variable;
  }
  set(kFlowLimit, mass_flow != nullptr && variables_->OutsideLimits(mass_flow->code, values));
  // more is set when any status byte is nonzero, owned bit or not.
  bool more = false;
  for (std::size_t i = 0; i < variable::kTransmitterStatusBytes; ++i) {
    values.Set(variable::TransmitterStatusByte(i), host::Variant::Long(bytes[i]));
    more = more || bytes[i] != 0;
  }

  // The owned bits are cleared and rebuilt. For example, a saturated output with a nonzero status
  // byte yields kOutputSaturated and kMoreStatus, plus kColdStart while one is pending.
  std::int32_t status = values.Whole(variable::kDeviceStatus) & ~kOwnedStatusBits;
  if (loop.has_primary && variables_->OutsideLimits(primary, values)) {
    status |= wire::status_bit::kPrimaryOutOfLimits;
  }
  // The secondary, tertiary and quaternary assignments all raise the same other-out-of-limits bit.
  for (const std::int32_t other :
       {variables_->secondary(), settings_.tertiary_variable, settings_.quaternary_variable}) {
    if (variables_->OutsideLimits(other, values)) status |= wire::status_bit::kOtherOutOfLimits;
  }
  if (output.saturated) status |= wire::status_bit::kOutputSaturated;
  if (output.fixed) status |= wire::status_bit::kOutputFixed;
  if (more) status |= wire::status_bit::kMoreStatus;
  if (cold_start_) status |= wire::status_bit::kColdStart;
  values.Set(variable::kDeviceStatus, host::Variant::Long(status));
}

void DeviceProcess::AfterReply(ValueStore& values) {
  // The bit is cleared once; later replies find cold_start_ false and leave the status alone.
  if (!cold_start_) return;
  cold_start_ = false;
  values.Set(variable::kDeviceStatus, host::Variant::Long(values.Whole(variable::kDeviceStatus) &
                                                          ~wire::status_bit::kColdStart));
}

void DeviceProcess::MasterReset(ValueStore& values) {
  // Fixed current ends even when the process is not started. When it is started, the outputs are
  // republished at once, so the loop follows the primary again and a cold start is reported.
  fixed_current.reset();
  if (!started()) return;
  cold_start_ = true;
  PublishOutputs(values);
}

}  // namespace device
