/*
 * Simulates a flowmeter's process over time. Measure builds mass flow, density and temperature
 * from stored bases, a repeating flow profile, noise that depends only on the grid cell, and
 * sinusoidal drifts, then applies installation, simulation, zero return and the low-flow cut-off.
 * Step advances the state cell by cell, measuring at each cell's midpoint and feeding both
 * totalizers and their inventories. AdoptMeasurement inverts Measure, so the model reads a given
 * measurement at the current time. Count moves whole multiples of kOverflowUnit from a total into
 * its overflow counter.
 */
#include "tools/simdevice/process_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace device {
namespace {

constexpr double kSecondsPerHour = 3600;
// A step of process time is cut into at most this many cells; longer steps take longer cells.
constexpr double kMostCells = 200000;

// A well-mixed 64-bit value from the seed and a cell of the grid: the same inputs give the same
// noise on every platform, and no generator state has to be carried from step to step.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// Noise of mean 0 and standard deviation 1 (a sum of four uniform values), one per grid cell.
double Noise(std::int32_t seed, double time) {
  // Every time inside one kGridSeconds cell maps to the same cell index, so the noise is constant
  // across that cell.
  const auto cell = static_cast<std::int64_t>(std::floor(time / kGridSeconds));
  std::uint64_t state =
      Mix(static_cast<std::uint64_t>(seed) << 32 ^ static_cast<std::uint64_t>(cell));
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    state = Mix(state);
    // The top 53 bits are scaled into [0, 1).
    sum += static_cast<double>(state >> 11) * 0x1.0p-53;
  }
  // Four uniform values sum to a mean of 2 and a variance of 4/12; shifting by 2 and scaling by
  // sqrt(3) gives mean 0 and variance 1.
  return (sum - 2) * std::numbers::sqrt3;
}

double Fraction(double value) {
  return value - std::floor(value);
}

// The profile's part of the mass flow at `time`, in units of its amplitude.
double Shape(const ProcessSettings& settings, double time) {
  const double phase = Fraction(time / settings.flow_period);
  switch (settings.flow_profile) {
    case FlowProfile::Constant:
      return 0;
    case FlowProfile::Ramp:
      return phase;
    case FlowProfile::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case FlowProfile::Steps: {
      const double steps = settings.flow_steps;
      // With 4 steps, phase 0.6 gives floor(2.4) = 2, so the result is 2/3; the cap at steps-1
      // keeps the top step at 1.
      return std::min(std::floor(phase * steps), steps - 1) / (steps - 1);
    }
  }
  return 0;
}

double Drift(double amplitude, double period, double time) {
  return amplitude * std::sin(2 * std::numbers::pi * Fraction(time / period));
}

double Counted(const Measurement& m, std::uint8_t counted) {
  switch (counted) {
    case 2:
      return m.volume_flow;
    case 3:
      return m.corrected_volume_flow;
    default:
      // Any code other than 2 or 3 counts mass flow.
      return m.mass_flow;
  }
}

double Directed(TotalizerMode mode, double flow) {
  switch (mode) {
    case TotalizerMode::Forward:
      return std::max(flow, 0.0);
    case TotalizerMode::Reverse:
      return std::max(-flow, 0.0);
    case TotalizerMode::Balance:
      break;
  }
  return flow;
}

// The volume flows that a mass flow gives at these densities.
void DeriveVolumes(Measurement& m) {
  m.volume_flow = m.density > 0 ? m.mass_flow / m.density : 0;
  m.corrected_volume_flow = m.reference_density > 0 ? m.mass_flow / m.reference_density : 0;
}

void Integrate(const ProcessConfig& config, const Measurement& measured, double seconds,
               ProcessState& state) {
  Measurement counted = measured;
  if (config.failsafe) {
    // Under Stop nothing is counted while the device is in failsafe; under HoldValue the last mass
    // flow seen outside failsafe is counted, and any other failsafe setting counts the measured
    // flow.
    if (config.totalizer_failsafe == TotalizerFailsafe::Stop) return;
    if (config.totalizer_failsafe == TotalizerFailsafe::HoldValue) {
      counted.mass_flow = state.held_mass_flow;
      DeriveVolumes(counted);
    }
  } else {
    state.held_mass_flow = measured.mass_flow;
  }
  for (int n = 0; n < 2; ++n) {
    const TotalizerConfig& totalizer = config.totalizers[n];
    Totalizer& counter = state.totalizers[n];
    const double flow = Directed(totalizer.mode, Counted(counted, totalizer.counted));
    // The sum counts the selected quantity in the totalizer's unit, and is skipped when unit_base
    // is not positive; the inventory always counts mass flow in the totalizer's direction.
    if (totalizer.unit_base > 0)
      Count(flow * seconds / totalizer.unit_base, counter.sum, counter.overflow);
    Count(Directed(totalizer.mode, counted.mass_flow) * seconds, counter.inventory,
          counter.inventory_overflow);
  }
}

}  // namespace

double ProfileMassFlow(const ProcessSettings& settings, double flow_base, double time) {
  // The amplitude and noise are divided by 3600 while flow_base is not, so they are taken per hour
  // against a per-second base.
  return flow_base + (settings.flow_amplitude * Shape(settings, time) +
                      settings.flow_noise * Noise(settings.seed, time)) /
                         kSecondsPerHour;
}

double DriftedDensity(const ProcessSettings& settings, double density_base, double time) {
  return density_base + Drift(settings.density_drift, settings.density_period, time);
}

double DriftedTemperature(const ProcessSettings& settings, double temperature_base, double time) {
  return temperature_base + Drift(settings.temperature_drift, settings.temperature_period, time);
}

Measurement Measure(const ProcessSettings& settings, const ProcessConfig& config,
                    const ProcessState& state) {
  Measurement m;
  m.mass_flow = ProfileMassFlow(settings, state.flow_base, state.time);
  // The sign is flipped before any simulation value is applied, so a simulated mass flow is never
  // negated.
  if (config.reverse_installation) m.mass_flow = -m.mass_flow;
  m.density = DriftedDensity(settings, state.density_base, state.time);
  m.temperature = DriftedTemperature(settings, state.temperature_base, state.time);
  m.reference_density = state.reference_density;
  switch (config.simulated) {
    case Simulated::Density:
      m.density = config.simulation_value;
      break;
    case Simulated::ReferenceDensity:
      m.reference_density = config.simulation_value;
      break;
    case Simulated::Temperature:
      m.temperature = config.simulation_value;
      break;
    case Simulated::MassFlow:
      m.mass_flow = config.simulation_value;
      break;
    default:
      break;
  }
  if (config.zero_return) m.mass_flow = 0;
  DeriveVolumes(m);
  // Simulated volume flows override the derived ones, so they are not recomputed from mass flow.
  if (config.simulated == Simulated::VolumeFlow) m.volume_flow = config.simulation_value;
  if (config.simulated == Simulated::CorrectedVolumeFlow) {
    m.corrected_volume_flow = config.simulation_value;
  }
  // The cut-off starts below its on-value and ends only above the on-value plus its hysteresis,
  // so that a flow around the on-value does not flicker.
  m.low_flow_cut = false;
  if (config.low_flow_quantity >= 1 && config.low_flow_quantity <= 3 && !config.zero_return) {
    const double flow = std::fabs(Counted(m, config.low_flow_quantity));
    // For example, an on-value of 1 with 10% hysteresis cuts off below 1 and stays cut off until
    // the flow exceeds 1.1.
    const double off = config.low_flow_on * (1 + config.low_flow_hysteresis / 100);
    m.low_flow_cut = state.low_flow_cut ? flow <= off : flow < config.low_flow_on;
  }
  // Zero return skips the cut-off test above, and its mass flow of 0 has already yielded zero
  // volume flows.
  if (m.low_flow_cut) m.mass_flow = m.volume_flow = m.corrected_volume_flow = 0;
  return m;
}

ProcessState Step(const ProcessSettings& settings, const ProcessConfig& config, ProcessState state,
                  double seconds) {
  // A zero, negative or NaN step returns the state unchanged.
  if (!(seconds > 0)) return state;
  const double end = state.time + seconds;
  // Cells are never shorter than kGridSeconds and grow so that one step never has more than
  // kMostCells of them.
  const double cell = std::max(kGridSeconds, seconds / kMostCells);
  double at = state.time;
  while (at < end) {
    // Cell edges fall on multiples of cell, so a step that starts mid-cell first reaches the next
    // edge; the guard covers rounding that would otherwise leave next at or before at.
    double next = (std::floor(at / cell) + 1) * cell;
    if (!(next > at)) next = at + cell;
    next = std::min(next, end);
    // The model is measured at the midpoint of each slice, and the cut-off state carries over to
    // the next slice's hysteresis test.
    state.time = (at + next) / 2;
    const Measurement measured = Measure(settings, config, state);
    state.low_flow_cut = measured.low_flow_cut;
    Integrate(config, measured, next - at, state);
    at = next;
  }
  if (config.totalizer1_held_at_zero) state.totalizers[0].sum = state.totalizers[0].overflow = 0;
  state.time = end;
  state.operating_seconds += seconds;
  state.operating_seconds_since_reset += seconds;
  return state;
}

void AdoptMeasurement(const ProcessSettings& settings, const ProcessConfig& config,
                      const Measurement& measured, ProcessState& state) {
  // This undoes the reversal Measure applies, and each base is the measured value minus the
  // model's time-dependent part at the current time.
  const double sensed = config.reverse_installation ? -measured.mass_flow : measured.mass_flow;
  state.flow_base = sensed - ProfileMassFlow(settings, 0, state.time);
  state.density_base = measured.density - DriftedDensity(settings, 0, state.time);
  state.temperature_base = measured.temperature - DriftedTemperature(settings, 0, state.time);
  state.reference_density = measured.reference_density;
  state.held_mass_flow = measured.mass_flow;
}

void Count(double amount, double& sum, double& overflow) {
  sum += amount;
  if (std::fabs(sum) >= kOverflowUnit) {
    // trunc keeps the sign: a sum of 2.5 units rolls 2 into overflow and leaves 0.5, and a sum of
    // -2.5 rolls -2.
    const double rolled = std::trunc(sum / kOverflowUnit);
    overflow += rolled;
    sum -= rolled * kOverflowUnit;
  }
}

}  // namespace device
