#pragma once

// The measuring process of the simulated Coriolis meter as pure functions over small plain
// structs: what the sensor measures at a process time, and one step of time that integrates the
// totalizers. Nothing here knows the host model or the component; the device reads the
// configuration from its values (process_binding.h) and shows the results in its units.
//
// Quantities are in base units: kg/s, m³/s, Nm³/s, kg/m³, kg/Nm³ and °C. A step integrates on a
// fixed grid of process time (kGridSeconds), so the same process time gives the same values
// however the steps to it were cut, as long as they end on the grid.

#include <cstdint>
#include <type_traits>

#include "tools/simdevice/process_settings.h"

namespace device {

inline constexpr double kGridSeconds = 0.1;
// A counter rolls into its overflow counter at this many of its units (the overflow counters
// count in "E7" units).
inline constexpr double kOverflowUnit = 1e7;

enum class Simulated : std::uint8_t {
  None,
  MassFlow,
  VolumeFlow,
  CorrectedVolumeFlow,
  Density,
  ReferenceDensity,
  Temperature,
};

enum class TotalizerMode : std::uint8_t { Balance, Forward, Reverse };
enum class TotalizerFailsafe : std::uint8_t { Stop, ActualValue, HoldValue };

struct TotalizerConfig {
  std::uint8_t counted = 1;  // 1 mass, 2 volume, 3 corrected volume
  double unit_base = 1;      // base units (kg, m³, Nm³) of one of the totalizer's own units
  TotalizerMode mode = TotalizerMode::Balance;
};

// The device's configuration as the process needs it, in base units.
struct ProcessConfig {
  bool reverse_installation = false;
  bool zero_return = false;            // positive zero return, by setting or by the status input
  std::uint8_t low_flow_quantity = 0;  // 0 off, 1 mass flow, 2 volume flow, 3 corrected
  double low_flow_on = 0;              // |flow| below this cuts off
  double low_flow_hysteresis = 0;      // percent above the on-value that ends the cut-off
  Simulated simulated = Simulated::None;
  double simulation_value = 0;
  bool failsafe = false;
  TotalizerFailsafe totalizer_failsafe = TotalizerFailsafe::Stop;
  TotalizerConfig totalizers[2];
  bool totalizer1_held_at_zero = false;  // the status input resets totalizer 1 while active
};

struct Totalizer {
  double sum = 0;                 // own units, below kOverflowUnit in magnitude
  double overflow = 0;            // count of kOverflowUnit own units
  double inventory = 0;           // kg
  double inventory_overflow = 0;  // count of kOverflowUnit kg
};

// Everything that moves with time. A plain value, copied whole by each step.
struct ProcessState {
  double time = 0;               // process time, s
  double flow_base = 0;          // kg/s the profile moves around
  double density_base = 0;       // kg/m³
  double temperature_base = 0;   // °C
  double reference_density = 0;  // kg/Nm³
  double held_mass_flow = 0;     // the last mass flow before a failure (totalizers' "hold")
  double operating_seconds = 0;
  double operating_seconds_since_reset = 0;
  Totalizer totalizers[2];
  bool low_flow_cut = false;
};
// Small and plain, so that a server can hold the state of many devices.
static_assert(std::is_trivially_copyable_v<ProcessState>);
static_assert(sizeof(ProcessState) <= 160);

struct Measurement {
  double mass_flow = 0;
  double volume_flow = 0;
  double corrected_volume_flow = 0;
  double density = 0;
  double reference_density = 0;
  double temperature = 0;
  bool low_flow_cut = false;  // the cut-off holds after this measurement
};

// The sensor's mass flow, density and temperature at `time`, before the device's settings act on
// them: the profile around the bases, with noise (mass flow only) and drift.
double ProfileMassFlow(const ProcessSettings& settings, double flow_base, double time);
double DriftedDensity(const ProcessSettings& settings, double density_base, double time);
double DriftedTemperature(const ProcessSettings& settings, double temperature_base, double time);

// What the device measures at `state.time`: the sensor values with installation direction,
// zero return, simulation and low-flow cut-off applied; the volume flows from the mass flow.
Measurement Measure(const ProcessSettings& settings, const ProcessConfig& config,
                    const ProcessState& state);

// The state after `seconds` more of process time: totalizers and operating hours integrated,
// the cut-off's hysteresis followed.
ProcessState Step(const ProcessSettings& settings, const ProcessConfig& config, ProcessState state,
                  double seconds);

// The bases that make the sensor values at `state.time` (with the settings' profile, noise and
// drift) equal these measured values: a state taken at any process time resumes from it.
void AdoptMeasurement(const ProcessSettings& settings, const ProcessConfig& config,
                      const Measurement& measured, ProcessState& state);

// A counter after adding `amount` of its units: rolled into its overflow count.
void Count(double amount, double& sum, double& overflow);

}  // namespace device
