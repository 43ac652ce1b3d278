// The simulated device's measuring process as pure functions: profiles, noise, drift, the
// settings that act on the measured values, and the totalizers a step of time integrates.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/simdevice/process_model.h"

namespace {

using device::FlowProfile;
using device::Measure;
using device::ProcessConfig;
using device::ProcessSettings;
using device::ProcessState;
using device::Step;

// Multiplying by this turns a rate per hour into one per second, the unit the model's flows use:
// 3600 kg/h times kPerHour is 1 kg/s. Dividing a returned flow by it gives kg/h back.
constexpr double kPerHour = 1.0 / 3600;

// 3600 kg/h of water, counted in kg by totalizer 1 and in m³ by totalizer 2.
ProcessState Water(double kg_per_hour = 3600) {
  // With density and reference density both 1000, the default 1 kg/s gives a volume flow and a
  // corrected volume flow of 0.001 m³/s each.
  ProcessState state;
  state.flow_base = kg_per_hour * kPerHour;
  state.density_base = 1000;
  state.temperature_base = 20;
  state.reference_density = 1000;
  return state;
}

// As the totalizer tests bear out, counted quantity 1 is mass and 2 is volume. A sum is the
// counted quantity divided by unit_base, so a unit_base of 1 keeps them in kg and m³.
ProcessConfig Counting() {
  ProcessConfig config;
  config.totalizers[0] = {.counted = 1, .unit_base = 1};
  config.totalizers[1] = {.counted = 2, .unit_base = 1};
  return config;
}

TEST(ProcessModel, ProfilesMoveTheMassFlowAroundItsBase) {
  struct Case {
    FlowProfile profile;
    double time;
    double expected;  // kg/h
  };
  // With base 900 kg/h and amplitude 360 kg/h, Sine adds 360 at a quarter of the 120 s period
  // (1260) and takes it away at three quarters (540). Ramp adds 180 at half the period and is back
  // at the base at 120. Steps splits the period into four 30 s steps rising by 120 each, so 31 s
  // is step 1 (1020) and 119 s is step 3 (1260). Constant ignores the amplitude.
  ProcessSettings settings;
  settings.flow_amplitude = 360;
  settings.flow_period = 120;
  settings.flow_steps = 4;
  for (const Case c : {Case{FlowProfile::Constant, 30, 900}, Case{FlowProfile::Sine, 30, 1260},
                       Case{FlowProfile::Sine, 90, 540}, Case{FlowProfile::Ramp, 60, 1080},
                       Case{FlowProfile::Ramp, 120, 900}, Case{FlowProfile::Steps, 0, 900},
                       Case{FlowProfile::Steps, 31, 1020}, Case{FlowProfile::Steps, 119, 1260}}) {
    settings.flow_profile = c.profile;
    EXPECT_NEAR(device::ProfileMassFlow(settings, 900 * kPerHour, c.time) / kPerHour, c.expected,
                1e-9)
        << static_cast<int>(c.profile) << " at " << c.time;
  }
}

TEST(ProcessModel, NoiseIsTheSameForTheSameSeedAndTimeAndHasItsDeviation) {
  ProcessSettings settings;
  settings.flow_noise = 36;  // kg/h
  settings.seed = 7;
  double sum = 0;
  double squares = 0;
  // With a zero base the result is the noise alone. Every sample on the time grid must come out
  // the same when asked twice, average within 1 kg/h of 0 and show a standard deviation of 36
  // within 1.5.
  constexpr int kSamples = 20000;
  for (int i = 0; i < kSamples; ++i) {
    const double time = i * device::kGridSeconds;
    const double noise = device::ProfileMassFlow(settings, 0, time) / kPerHour;
    EXPECT_EQ(noise, device::ProfileMassFlow(settings, 0, time) / kPerHour);
    sum += noise;
    squares += noise * noise;
  }
  const double mean = sum / kSamples;
  EXPECT_NEAR(mean, 0, 1);
  EXPECT_NEAR(std::sqrt(squares / kSamples - mean * mean), 36, 1.5);
  // Only the seed differs, so a different value at the same time shows that the seed drives the
  // noise.
  ProcessSettings other = settings;
  other.seed = 8;
  EXPECT_NE(device::ProfileMassFlow(settings, 0, 5), device::ProfileMassFlow(other, 0, 5));
}

TEST(ProcessModel, VolumeFlowsFollowTheMassFlowOverTheDensities) {
  ProcessState state = Water();
  state.reference_density = 800;
  // Corrected volume flow is mass flow over the reference density, so 800 here gives 1/800 m³/s,
  // while the plain volume flow still uses the density of 1000.
  const device::Measurement m = Measure(ProcessSettings{}, Counting(), state);
  EXPECT_DOUBLE_EQ(m.mass_flow, 1);
  EXPECT_DOUBLE_EQ(m.volume_flow, 1.0 / 1000);
  EXPECT_DOUBLE_EQ(m.corrected_volume_flow, 1.0 / 800);
  EXPECT_DOUBLE_EQ(m.temperature, 20);
}

TEST(ProcessModel, DriftIsSlowAndBounded) {
  ProcessSettings settings;
  settings.density_drift = 0.5;
  settings.density_period = 600;
  settings.temperature_drift = 2;
  settings.temperature_period = 1200;
  ProcessState state = Water();
  state.time = 150;
  // At time 150 the density drift is a quarter through its 600 s period, so its sine is 1 and adds
  // the full 0.5. The temperature is an eighth through 1200 s and gains 2 sin(π/4), about 1.41.
  const device::Measurement m = Measure(settings, Counting(), state);
  EXPECT_NEAR(m.density, 1000.5, 1e-9);
  EXPECT_NEAR(m.temperature, 20 + 2 * std::sin(2 * std::numbers::pi * 150 / 1200), 1e-9);
}

TEST(ProcessModel, TotalizersIntegrateInTheirOwnUnitsOverTime) {
  ProcessConfig config = Counting();
  config.totalizers[1].unit_base = 1e-3;  // litres
  // 60 s at 1 kg/s counts 60 kg. The same water is 0.06 m³, which reads 60 at a unit of 1e-3 m³.
  const ProcessState after = Step(ProcessSettings{}, config, Water(), 60);
  EXPECT_NEAR(after.totalizers[0].sum, 60, 1e-9);        // kg
  EXPECT_NEAR(after.totalizers[1].sum, 60, 1e-9);        // l
  EXPECT_NEAR(after.totalizers[0].inventory, 60, 1e-9);  // kg, whatever the assignment
  EXPECT_DOUBLE_EQ(after.time, 60);
  EXPECT_DOUBLE_EQ(after.operating_seconds, 60);
}

TEST(ProcessModel, AStepOnTheGridGivesWhatItsPartsGive) {
  ProcessSettings settings;
  settings.flow_profile = FlowProfile::Sine;
  settings.flow_amplitude = 1800;
  settings.flow_period = 7;
  settings.flow_noise = 50;
  const ProcessConfig config = Counting();
  const ProcessState whole = Step(settings, config, Water(), 30);
  ProcessState parts = Water();
  // The steps 0.5, 9.5, 12 and 8 add up to the whole 30 s, and the sums must match. The volume
  // tolerance is a thousand times smaller because the volume sums are a thousandth of the mass
  // sums.
  for (double step : {0.5, 9.5, 12.0, 8.0}) parts = Step(settings, config, parts, step);
  EXPECT_DOUBLE_EQ(parts.time, whole.time);
  EXPECT_NEAR(parts.totalizers[0].sum, whole.totalizers[0].sum, 1e-9);
  EXPECT_NEAR(parts.totalizers[1].sum, whole.totalizers[1].sum, 1e-12);
}

TEST(ProcessModel, CountersRollIntoTheirOverflowCounters) {
  double sum = 9'999'990;
  double overflow = 2;
  // 9,999,990 plus 25 passes 10,000,000, which leaves 15 and raises the overflow from 2 to 3.
  device::Count(25, sum, overflow);
  EXPECT_DOUBLE_EQ(sum, 15);
  EXPECT_DOUBLE_EQ(overflow, 3);
  device::Count(-30, sum, overflow);  // balance counting goes back below the roll
  EXPECT_DOUBLE_EQ(sum, -15);
  EXPECT_DOUBLE_EQ(overflow, 3);
}

TEST(ProcessModel, TotalizerModesCountTheirDirectionOnly) {
  ProcessConfig config = Counting();
  config.reverse_installation = true;  // the meter now sees the flow going backwards
  config.totalizers[0].mode = device::TotalizerMode::Forward;
  config.totalizers[1] = {.counted = 1, .unit_base = 1, .mode = device::TotalizerMode::Reverse};
  // With reverse installation the flow reads negative. The forward totalizer counts nothing, and
  // the reverse one counts 10 kg in 10 s.
  const ProcessState after = Step(ProcessSettings{}, config, Water(), 10);
  EXPECT_DOUBLE_EQ(after.totalizers[0].sum, 0);
  EXPECT_NEAR(after.totalizers[1].sum, 10, 1e-9);
  config.totalizers[0].mode = device::TotalizerMode::Balance;
  EXPECT_NEAR(Step(ProcessSettings{}, config, Water(), 10).totalizers[0].sum, -10, 1e-9);
}

TEST(ProcessModel, LowFlowCutOffHoldsUntilTheHysteresisIsPassed) {
  ProcessConfig config = Counting();
  config.low_flow_quantity = 1;
  // The cut-off acts on mass flow at 36 kg/h with a 50 % hysteresis, so once the flow is cut it
  // takes more than 54 kg/h to release it.
  config.low_flow_on = 36 * kPerHour;
  config.low_flow_hysteresis = 50;
  ProcessState state = Water(30);
  device::Measurement m = Measure(ProcessSettings{}, config, state);
  EXPECT_TRUE(m.low_flow_cut);
  EXPECT_EQ(m.mass_flow, 0);
  // Measure takes the earlier cut from the state, so setting it here tests the hysteresis side.
  state.low_flow_cut = true;
  state.flow_base = 50 * kPerHour;  // above the on-value, not above it plus 50 %
  EXPECT_TRUE(Measure(ProcessSettings{}, config, state).low_flow_cut);
  // 55 kg/h passes 54, so the cut releases and the flow is reported as measured.
  state.flow_base = 55 * kPerHour;
  m = Measure(ProcessSettings{}, config, state);
  EXPECT_FALSE(m.low_flow_cut);
  EXPECT_NEAR(m.mass_flow / kPerHour, 55, 1e-9);
  // While cut off nothing is counted.
  EXPECT_EQ(Step(ProcessSettings{}, config, Water(30), 60).totalizers[0].sum, 0);
}

TEST(ProcessModel, ASimulatedValueOverridesWhatItSimulates) {
  ProcessConfig config = Counting();
  // The simulated 2 kg/s replaces the water's 1 kg/s, and the volume flow follows it at 2/1000
  // m³/s.
  config.simulated = device::Simulated::MassFlow;
  config.simulation_value = 2;  // kg/s
  const device::Measurement m = Measure(ProcessSettings{}, config, Water());
  EXPECT_EQ(m.mass_flow, 2);
  EXPECT_DOUBLE_EQ(m.volume_flow, 2.0 / 1000);
  config.simulated = device::Simulated::Temperature;
  config.simulation_value = 80;
  EXPECT_EQ(Measure(ProcessSettings{}, config, Water()).temperature, 80);
  EXPECT_EQ(Measure(ProcessSettings{}, config, Water()).mass_flow, 1);
}

TEST(ProcessModel, InFailsafeTheTotalizersStopOrHoldTheirLastFlow) {
  ProcessConfig config = Counting();
  ProcessState state = Water();
  state = Step(ProcessSettings{}, config, state, 1);  // 1 kg/s seen last
  config.failsafe = true;
  config.totalizer_failsafe = device::TotalizerFailsafe::Stop;
  // In failsafe with Stop, 10 more seconds add nothing, and the sum stays at the 1 kg counted
  // before.
  EXPECT_NEAR(Step(ProcessSettings{}, config, state, 10).totalizers[0].sum, 1, 1e-9);
  config.totalizer_failsafe = device::TotalizerFailsafe::HoldValue;
  ProcessState held = state;
  held.flow_base = 5;  // what the sensor says now is not counted
  // HoldValue keeps counting the 1 kg/s seen before failsafe for 10 s, which gives 11 whatever the
  // new base is.
  EXPECT_NEAR(Step(ProcessSettings{}, config, held, 10).totalizers[0].sum, 11, 1e-9);
}

TEST(ProcessModel, AdoptedValuesAreMeasuredAgainAtTheSameProcessTime) {
  ProcessSettings settings;
  settings.flow_profile = FlowProfile::Sine;
  settings.flow_amplitude = 360;
  settings.flow_noise = 5;
  settings.density_drift = 0.4;
  settings.temperature_drift = 0.5;
  ProcessConfig config = Counting();
  config.reverse_installation = true;
  ProcessState state;
  state.time = 1234.5;
  device::Measurement given;
  given.mass_flow = 0.25;
  given.density = 998.2;
  given.temperature = 20.5;
  given.reference_density = 999.1;
  // The state is set so that measuring again at its unchanged time of 1234.5 returns the given
  // values through sine, noise, drifts and reverse installation. The reference density must match
  // exactly; the others only within a tolerance.
  device::AdoptMeasurement(settings, config, given, state);
  const device::Measurement again = Measure(settings, config, state);
  EXPECT_NEAR(again.mass_flow, 0.25, 1e-12);
  EXPECT_NEAR(again.density, 998.2, 1e-9);
  EXPECT_NEAR(again.temperature, 20.5, 1e-9);
  EXPECT_EQ(again.reference_density, 999.1);
}

}  // namespace
