// The simulated device as a running meter, on a clock the test moves: its values after so many
// seconds, its totalizers, its loop current and status bits, and a state that resumes its
// process where it was taken.

#include <gtest/gtest.h>

#include <cmath>

#include "support/live_device.h"

namespace {

using host::Variant;
using testing_support::Bytes;
using testing_support::FloatAt;
using testing_support::LiveDevice;

// The factory device with a process that holds still: what moves is what the test makes move.
std::vector<std::pair<const char*, Variant>> Steady(
    std::vector<std::pair<const char*, Variant>> more = {}) {
  std::vector<std::pair<const char*, Variant>> sets = {
      {"process.flow_profile", Variant::Text("constant")},
      {"process.flow_noise", Variant::Double(0)},
      {"process.density_drift", Variant::Double(0)},
      {"process.temperature_drift", Variant::Double(0)}};
  sets.insert(sets.end(), more.begin(), more.end());
  return sets;
}

TEST(DeviceProcess, AtTimeZeroTheValuesAreTheStates) {
  LiveDevice snapshot({}, false);
  LiveDevice live;
  for (const auto& [name, value] : snapshot.device.State()) {
    if (name == "device_status") continue;  // switching on sets the cold start bit
    EXPECT_EQ(live.device.Get(name), value) << name;
  }
  EXPECT_EQ(live.Number("device_status"), 32);
}

TEST(DeviceProcess, ValuesMoveWithTheClock) {
  LiveDevice d;
  const double before = d.Number("MEASVARMASSFLOW");
  d.Advance(30);  // a quarter of the factory profile's 120 s
  const double flow = d.Number("MEASVARMASSFLOW");
  EXPECT_NEAR(flow, 1260, 10);  // 900 + 360, and a little noise
  EXPECT_NE(flow, before);
  EXPECT_NEAR(d.Number("MEASVARVOLFLOW"), flow / d.Number("MEASVARDENSITY"), 1e-9);
  EXPECT_NEAR(d.Number("MEASVARSTDVOLFLOW"), flow / 999.1, 1e-9);
  EXPECT_NEAR(d.Number("flow_percent_range"), flow / 3600 * 100, 1e-9);
  EXPECT_NEAR(d.Number("CURROUTPNOMINALCURR"), 4 + 16 * flow / 3600, 1e-9);
  EXPECT_EQ(d.Number("SUPERVISIONOPERATIONHOURS"), 4442400 + 30);
  EXPECT_EQ(d.device.Get("process.time").ToNumber(), 30);
}

TEST(DeviceProcess, TotalizersCountInTheirUnitsAndRollOver) {
  LiveDevice d(Steady({{"TOTUNITMASS1", Variant::Long(2)},  // t
                       {"TOTSUM1", Variant::Double(9'999'999.9)},
                       {"TOTASSIGN2", Variant::Long(2)}}));
  d.Advance(3600);  // 900 kg/h for an hour
  // 9999999.9 t + 0.9 t, rolled over; counted near 1e7 in steps of 25 g, a little is lost.
  EXPECT_NEAR(d.Number("TOTSUM1"), 0.8, 1e-4);
  EXPECT_EQ(d.Number("TOTOVERFLOW1"), 1);
  EXPECT_EQ(d.Number("TOTSUMTOT1"), d.Number("TOTSUM1"));
  EXPECT_NEAR(d.Number("TOTSUM2"), 1.526 + 900 / 998.2, 1e-9);  // m³
  EXPECT_NEAR(d.Number("TOTSUMINVENT1"), 1523.4 + 900, 1e-6);   // kg
  // An overflow is news worth a status bit.
  EXPECT_EQ(static_cast<int>(d.Number("xmtr_specific_status_8")) & 128, 128);
}

TEST(DeviceProcess, TotalizersResetThroughTheirVariables) {
  LiveDevice d({{"HMISTATELOCKING", Variant::Long(1)}});
  d.Advance(10);
  // Command 175 writes TOTRST1 (parameter 1899) as YES.
  EXPECT_EQ(d.Send(175, {0x07, 0x6B, 1, 0, 1})[0], 0);
  EXPECT_EQ(d.Number("TOTSUM1"), 0);
  EXPECT_EQ(d.Number("TOTRST1"), 0);
  EXPECT_GT(d.Number("TOTSUM2"), 1.526);
  d.Advance(4);
  EXPECT_GT(d.Number("TOTSUM1"), 0);
  // TOTALLRST (parameter 1900) resets both.
  EXPECT_EQ(d.Send(175, {0x07, 0x6C, 1, 0, 1})[0], 0);
  EXPECT_EQ(d.Number("TOTSUM1"), 0);
  EXPECT_EQ(d.Number("TOTSUM2"), 0);
  EXPECT_GT(d.Number("TOTSUMINVENT1"), 1523.4);  // the inventory counts on
}

struct StatusCase {
  const char* what;
  std::vector<std::pair<const char*, Variant>> sets;
  double current;
  std::uint8_t device_status;  // after the cold start bit was reported
  int status_byte;             // of command 48, -1: none
  std::uint8_t bits;
};

class DeviceProcessStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(DeviceProcessStatus, FollowsTheOutputAndTheSimulations) {
  const StatusCase& c = GetParam();
  LiveDevice d(Steady(c.sets));
  d.Send(0);
  d.Advance(1);
  EXPECT_NEAR(d.Number("CURROUTPNOMINALCURR"), c.current, 1e-6) << c.what;
  EXPECT_EQ(d.Send(48)[1], c.device_status) << c.what;
  if (c.status_byte >= 0) {
    const Bytes status = d.Send(48);
    EXPECT_EQ(status.at(2 + c.status_byte) & c.bits, c.bits) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceProcessStatus,
    testing::Values(
        StatusCase{"nothing to tell", {}, 8, 0, -1, 0},
        StatusCase{"above the range: saturated",
                   {{"CURROUTPASSIGNEDVAL20MA", Variant::Double(500)}},
                   20.5,
                   4 | 16,
                   7,
                   8},
        StatusCase{"outside the sensor's limits",
                   {{"MEASVARMASSFLOW", Variant::Double(7000)}},
                   20.5,
                   1 | 4 | 16,
                   19,
                   32},
        StatusCase{"another variable outside its limits",
                   {{"MEASVARTEMPERATURE", Variant::Double(250)}},
                   8,
                   2,
                   -1,
                   0},
        StatusCase{"current simulation",
                   {{"CURROUTPSIMMODE", Variant::Long(1)}, {"CURROUTPSIMVAL", Variant::Double(15)}},
                   15,
                   8 | 16,
                   14,
                   128},
        StatusCase{"failsafe simulation",
                   {{"SUPERVISIONSIMFAILSAFEMODE", Variant::Long(1)}},
                   3.6,
                   16,
                   18,
                   8},
        StatusCase{"multidrop", {{"polling_address", Variant::Long(2)}}, 4, 8, -1, 0},
        StatusCase{
            "trim selection holds 20 mA", {{"CURROUTPADJSEL", Variant::Long(2)}}, 20, 8, -1, 0}));

TEST(DeviceProcess, ASimulatedMeasuredValueOverridesTheProcess) {
  LiveDevice d({{"HMISTATELOCKING", Variant::Long(1)},
                {"SUPERVISIONSIMMEASVAR", Variant::Long(1)},
                {"SUPERVISIONSIMVAL", Variant::Double(1800)}});
  d.Advance(7);
  EXPECT_DOUBLE_EQ(d.Number("MEASVARMASSFLOW"), 1800);
  EXPECT_NEAR(d.Number("CURROUTPNOMINALCURR"), 12, 1e-9);
  EXPECT_EQ(static_cast<int>(d.Number("xmtr_specific_status_18")) & 16, 16);
  const Bytes pv = d.Send(1);
  EXPECT_FLOAT_EQ(FloatAt(pv, 3), 1800);
}

TEST(DeviceProcess, TheColdStartBitIsReportedOnce) {
  LiveDevice d;
  EXPECT_EQ(d.Send(0)[1], 32);
  EXPECT_EQ(d.Send(0)[1], 0);
  LiveDevice blank({}, false);
  blank.device.Clear();
  blank.device.Start(blank.clock);  // a blank device has no process to start
  EXPECT_TRUE(blank.device.State().empty());
}

TEST(DeviceProcess, TheSameClockAndSeedGiveTheSameBytes) {
  LiveDevice a;
  LiveDevice b;
  for (double step : {0.35, 12.0, 61.7}) {
    a.Advance(step);
    b.Advance(step);
    EXPECT_EQ(a.Send(3), b.Send(3)) << step;
  }
  LiveDevice same;
  LiveDevice other({{"process.seed", Variant::Long(41)}});
  same.Advance(0.35);
  other.Advance(0.35);
  EXPECT_NE(FloatAt(other.Send(1), 3), FloatAt(same.Send(1), 3));
}

TEST(DeviceProcess, AStateTakenWhileRunningResumesWhereItWasTaken) {
  LiveDevice first;
  first.Advance(47.3);
  LiveDevice resumed({}, false);
  for (const auto& [name, value] : first.device.State()) {
    ASSERT_TRUE(resumed.device.Set(name, value)) << name;
  }
  resumed.device.Start(resumed.clock);
  first.Advance(20);
  resumed.Advance(20);
  for (const char* name : {"MEASVARMASSFLOW", "MEASVARDENSITY", "MEASVARTEMPERATURE"}) {
    EXPECT_NEAR(resumed.Number(name), first.Number(name), 1e-9) << name;
  }
  EXPECT_NEAR(resumed.Number("TOTSUM1"), first.Number("TOTSUM1"), 1e-9);
}

}  // namespace
