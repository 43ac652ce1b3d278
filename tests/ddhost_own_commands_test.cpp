// The HART commands the simulated device answers beside the component's: their byte layouts,
// the values they carry and change, and their refusals, on the factory device.

#include <gtest/gtest.h>

#include <limits>

#include "support/live_device.h"

namespace {

using host::Variant;
using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FloatAt;
using testing_support::FloatBytes;
using testing_support::LiveDevice;

// HART unit codes the replies carry; replies the device makes unasked use these same values.
constexpr std::uint8_t kKilogramPerHour = 75;
constexpr std::uint8_t kTonnePerHour = 78;
constexpr std::uint8_t kCubicMetrePerHour = 19;
// A float NaN, encoded by FloatBytes into requests that must be refused.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// A device that has answered once, so that its cold start bit is gone.
struct Device : LiveDevice {
  // Command 0 is sent once at construction, so the cold start bit is gone from the status byte of
  // the replies the tests look at; sets are applied by LiveDevice before that.
  explicit Device(std::vector<std::pair<const char*, Variant>> sets = {})
      : LiveDevice(std::move(sets)) {
    Send(0);
  }
};

TEST(OwnCommands, Command1CarriesThePrimaryVariableWithItsUnitCode) {
  Device d;
  const Bytes reply = d.Send(1);
  // Two status bytes, then the unit code and a four-byte float.
  ASSERT_EQ(reply.size(), 2u + 5);
  // The first status byte is the response code and the second the device status; both are zero on
  // the factory device.
  EXPECT_EQ(reply[0], 0);
  EXPECT_EQ(reply[1], 0);
  EXPECT_EQ(reply[2], kKilogramPerHour);
  EXPECT_FLOAT_EQ(FloatAt(reply, 3), 900);
}

TEST(OwnCommands, Command3CarriesTheCurrentAndTheFourDynamicVariables) {
  Device d;
  const Bytes reply = d.Send(3);
  // Two status bytes, the loop current as a float, then four variables of a unit byte and a float
  // each: 4 + 4 × 5 = 24.
  ASSERT_EQ(reply.size(), 2u + 24);
  EXPECT_FLOAT_EQ(FloatAt(reply, 2), 8);  // mA
  EXPECT_EQ(reply[6], kKilogramPerHour);
  EXPECT_FLOAT_EQ(FloatAt(reply, 7), 900);
  EXPECT_EQ(reply[11], 61);  // totalizer 1 in kg
  EXPECT_FLOAT_EQ(FloatAt(reply, 12), 1523.4F);
  EXPECT_EQ(reply[16], 92);  // density in kg/m³
  EXPECT_FLOAT_EQ(FloatAt(reply, 17), 998.2F);
  EXPECT_EQ(reply[21], 32);  // temperature in °C
  EXPECT_FLOAT_EQ(FloatAt(reply, 22), 20.5F);
}

TEST(OwnCommands, Command14CarriesTheSensorLimitsInThePrimaryVariablesUnit) {
  Device d({{"SYSUNITMASSFLOW", Variant::Long(10)}});  // t/h
  const Bytes reply = d.Send(14);
  // Two status bytes, a three-byte number, a unit code and three floats: 3 + 1 + 12 = 16.
  ASSERT_EQ(reply.size(), 2u + 16);
  EXPECT_EQ((Bytes{reply[2], reply[3], reply[4]}), (Bytes{0x01, 0x96, 0x51}));  // 104017
  EXPECT_EQ(reply[5], kTonnePerHour);
  // With mass flow in t/h the limits are in t/h too: 6.5 and -6.5, and 0.065 at offset 14.
  EXPECT_FLOAT_EQ(FloatAt(reply, 6), 6.5F);
  EXPECT_FLOAT_EQ(FloatAt(reply, 10), -6.5F);
  EXPECT_FLOAT_EQ(FloatAt(reply, 14), 0.065F);
}

TEST(OwnCommands, Command15CarriesTheRangeValuesUnitCode) {
  Device d({{"CURROUTPASSIGNEDVAL20MA", Variant::Double(1800)}});
  const Bytes reply = d.Send(15);
  // The range values follow the unit code at offset 4: upper first, then lower, then the damping.
  ASSERT_EQ(reply.size(), 2u + 17);
  EXPECT_EQ(reply[4], kKilogramPerHour);
  EXPECT_FLOAT_EQ(FloatAt(reply, 5), 1800);  // the 20 mA value
  EXPECT_FLOAT_EQ(FloatAt(reply, 9), 0);     // the 4 mA value
  EXPECT_FLOAT_EQ(FloatAt(reply, 13), 1);    // damping: the current output's time constant
}

TEST(OwnCommands, Command33CarriesEachVariableAskedFor) {
  Device d;
  // Codes 7 and 2 asked for; each answer is the code, its unit and a float, 6 bytes, so two give
  // 12.
  const Bytes reply = d.Send(33, {7, 2});
  ASSERT_EQ(reply.size(), 2u + 12);
  EXPECT_EQ(reply[2], 7);
  EXPECT_EQ(reply[3], 92);
  EXPECT_FLOAT_EQ(FloatAt(reply, 4), 998.2F);
  EXPECT_EQ(reply[8], 2);
  EXPECT_EQ(reply[9], kKilogramPerHour);
  EXPECT_FLOAT_EQ(FloatAt(reply, 10), 900);
}

TEST(OwnCommands, Command50CarriesTheAssignments) {
  Device d;
  // Two status bytes, then the four assignment codes, primary variable first.
  EXPECT_EQ(d.Send(50), (Bytes{0, 0, 2, 100, 7, 9}));
}

TEST(OwnCommands, Command51ChangesTheAssignmentsTheComponentShows) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  // The reply echoes the request after the status 64 that a write sets, and command 50 reports the
  // same afterwards.
  EXPECT_EQ(d.Send(51, {5, 100, 9, 2}), (Bytes{0, 64, 5, 100, 9, 2}));
  EXPECT_EQ(d.Number("CURROUTPASSIGN"), 5);
  EXPECT_EQ(d.Send(50), (Bytes{0, 64, 5, 100, 9, 2}));
  // The primary variable is now the volume flow, in m³/h.
  const Bytes pv = d.Send(1);
  EXPECT_EQ(pv[2], kCubicMetrePerHour);
  // 900 kg/h of mass flow at 998.2 kg/m³ gives 900 / 998.2 ≈ 0.9016 m³/h.
  EXPECT_NEAR(FloatAt(pv, 3), 0.9016, 1e-4);
}

TEST(OwnCommands, WritesChangeTheDevicesValuesAndSetConfigurationChanged) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  // 34 writes the current output's time constant; the reply echoes it after status 64.
  EXPECT_EQ(d.Send(34, FloatBytes(5)), Concat({{0, 64}, FloatBytes(5)}));
  EXPECT_EQ(d.Number("CURROUTPTIMECONST"), 5);

  // An upper range value of 1.8 t/h is stored in the device's own unit, as 1800 kg/h, and read
  // back the same way by command 15.
  EXPECT_EQ(d.Send(35, Concat({{kTonnePerHour}, FloatBytes(1.8F), FloatBytes(0)}))[0], 0);
  EXPECT_NEAR(d.Number("CURROUTPASSIGNEDVAL20MA"), 1800, 1e-3);  // taken into kg/h
  EXPECT_NEAR(FloatAt(d.Send(15), 5), 1800, 1e-3);

  EXPECT_EQ(d.Send(36)[0], 0);  // the upper range value at the flow applied now
  EXPECT_NEAR(d.Number("CURROUTPASSIGNEDVAL20MA"), 900, 1e-9);

  // 44 changes the unit only; the stored range value is now shown as 900 kg/h = 0.9 t/h.
  EXPECT_EQ(d.Send(44, {kTonnePerHour}), (Bytes{0, 64, kTonnePerHour}));
  EXPECT_EQ(d.Number("SYSUNITMASSFLOW"), 10);
  EXPECT_NEAR(d.Number("CURROUTPASSIGNEDVAL20MA"), 0.9, 1e-12);  // the range stays where it was

  // 59 sets the number of response preambles, which the device keeps in hart.response_preambles.
  EXPECT_EQ(d.Send(59, {8}), (Bytes{0, 64, 8}));
  EXPECT_EQ(d.device.Get("hart.response_preambles").ToNumber(), 8);
}

// Burst mode: what each command takes and refuses, and what command 105 then tells.
TEST(OwnCommands, BurstModeCommandsSetWhatCommand105Tells) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  // Half a second and a minute, in 1/32 ms.
  const Bytes half_a_second = {0, 0, 0x3E, 0x80};
  const Bytes a_minute = {0, 0x1D, 0x4C, 0x00};
  struct Case {
    std::int32_t command;
    Bytes request;
    std::uint8_t code;
  };
  // The cases run in order on one device, so the accepted writes among them set what command 105
  // reports afterwards.
  const Case cases[] = {
      {108, {1}, 0},
      {108, {48}, 2},  // not a command the device bursts
      {109, {1}, 0},
      {109, {5}, 2},
      {109, {}, 5},
      {103, Concat({{0}, half_a_second, a_minute}), 0},
      {103, Concat({{1}, half_a_second, a_minute}), 2},    // the device has message 0 only
      {103, Concat({{0}, a_minute, half_a_second}), 4},    // the longest below the period
      {103, Concat({{0}, {0, 0, 0, 1}, a_minute}), 4},     // below 50 ms
      {103, Concat({{0}, {0x10, 0, 0, 0}, a_minute}), 3},  // beyond an hour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.Send(c.command, c.request).at(0), c.code) << "command " << c.command;
  }
  const Bytes configuration = d.Send(105);
  // Two status bytes and 29 bytes of burst configuration.
  ASSERT_EQ(configuration.size(), 2u + 29u);
  EXPECT_EQ(configuration[2], 1);    // on
  EXPECT_EQ(configuration[3], 31);   // the command number is in the 16-bit field
  EXPECT_EQ(configuration[4], 250);  // no device variable in the slots
  EXPECT_EQ(configuration[15], 1);   // command 1 as written
  EXPECT_EQ(Bytes(configuration.begin() + 16, configuration.begin() + 20), half_a_second);
  EXPECT_EQ(Bytes(configuration.begin() + 20, configuration.begin() + 24), a_minute);
  // The period is reported in seconds: the half a second written by command 103.
  EXPECT_EQ(d.device.burst_period(), 0.5);
  EXPECT_EQ(d.device.burst_command(), 1);
  // 109 with 0 ends burst mode, and the period is gone with it.
  EXPECT_EQ(d.Send(109, {0}).at(0), 0);
  EXPECT_EQ(d.device.burst_period(), std::nullopt);

  // Like every setting of the device's own, they are not written while write protected.
  Device locked({{"write_protect", Variant::Long(1)}, {"HMISTATELOCKING", Variant::Long(1)}});
  EXPECT_EQ(locked.Send(109, {1}).at(0), 7);
}

TEST(OwnCommands, FixedCurrentHoldsTheLoopAndItsStatusBit) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  // Fixed current sets status bit 8, which the reply already carries, and command 2 reads the held
  // 12 mA.
  EXPECT_EQ(d.Send(40, FloatBytes(12)), Concat({{0, 8}, FloatBytes(12)}));
  EXPECT_EQ(d.Number("CURROUTPNOMINALCURR"), 12);
  EXPECT_FLOAT_EQ(FloatAt(d.Send(2), 2), 12);
  // Writing 0 ends fixed current: the status bit clears and the nominal current returns to 8.
  EXPECT_EQ(d.Send(40, FloatBytes(0)), Concat({{0, 0}, FloatBytes(0)}));
  EXPECT_EQ(d.Number("CURROUTPNOMINALCURR"), 8);
}

// Commands 45 and 46 do what the trim method does: the value a meter shows, entered as
// CURROUTPADJVAL while the output holds the end point.
TEST(OwnCommands, TrimCommandsAgreeWithTheTrimMethod) {
  Device by_command({{"HMISTATELOCKING", Variant::Long(1)}});
  // Refused with 9 while the loop follows the flow; command 40 then holds the 4 mA end point.
  EXPECT_EQ(by_command.Send(45, FloatBytes(4.012F))[0], 9);  // the loop follows the flow
  by_command.Send(40, FloatBytes(4));
  EXPECT_EQ(by_command.Send(46, FloatBytes(20.01F))[0], 9);  // held at 4 mA, not 20
  // Accepted with status 72, that is 64 for the configuration changed plus 8 for the fixed
  // current.
  EXPECT_EQ(by_command.Send(45, FloatBytes(4.012F)), Concat({{0, 72}, FloatBytes(4.012F)}));

  // The method's way: the trim selection holds 4 mA, then 175 writes CURROUTPADJVAL (2927).
  Device by_method({{"HMISTATELOCKING", Variant::Long(1)}, {"CURROUTPADJSEL", Variant::Long(1)}});
  // Parameter number 0x0B6F = 2927 in two bytes, then 1 and 0 as in the other writes through
  // command 175, then the float.
  const Bytes write = Concat({{0x0B, 0x6F, 1, 0}, FloatBytes(4.012F)});
  ASSERT_EQ(by_method.Send(175, write)[0], 0);
  // The command path and the method path must leave the same adjust value and the same device
  // status.
  EXPECT_EQ(by_command.Number("CURROUTPADJVAL"), by_method.Number("CURROUTPADJVAL"));
  EXPECT_EQ(by_command.Number("device_status"), by_method.Number("device_status"));
  // The selection holds 4 mA for command 45 as command 40 does.
  EXPECT_EQ(by_method.Send(45, FloatBytes(4.02F))[0], 0);
  EXPECT_FLOAT_EQ(static_cast<float>(by_method.Number("CURROUTPADJVAL")), 4.02F);
}

TEST(OwnCommands, MasterResetEndsFixedCurrentAndReportsAColdStart) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  d.Send(40, FloatBytes(12));
  // 42 replies while the current is still fixed, so its status still carries the 8.
  EXPECT_EQ(d.Send(42), (Bytes{0, 8}));
  // The first command 48 after the reset reports the cold start bit 32; the next one no longer
  // does.
  EXPECT_EQ(d.Send(48)[1], 32);
  EXPECT_EQ(d.Send(48)[1], 0);
  EXPECT_EQ(d.Number("CURROUTPNOMINALCURR"), 8);
  // With fixed current ended, command 41 replies with no status bit set.
  EXPECT_EQ(d.Send(41), (Bytes{0, 0}));
}

// A refused command: the settings made first, the command with its request, and the response code
// expected.
struct Refusal {
  const char* what;
  std::vector<std::pair<const char*, Variant>> sets;
  std::int32_t command;
  Bytes request;
  std::uint8_t code;
};

// Makes googletest print a case by its description instead of its raw bytes.
void PrintTo(const Refusal& c, std::ostream* out) {
  *out << c.what;
}

class OwnCommandRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(OwnCommandRefusal, IsTheStandardsResponseCodeAndChangesNothing) {
  const Refusal& c = GetParam();
  Device d(c.sets);
  // The whole device state is taken before the command, so any change a refusal makes fails the
  // test.
  const auto before = d.device.State();
  const Bytes reply = d.Send(c.command, c.request);
  ASSERT_EQ(reply.size(), 2u) << c.what;  // a refusal carries the two status bytes alone
  EXPECT_EQ(reply[0], c.code) << c.what;
  EXPECT_EQ(d.device.State(), before) << c.what;
}

// Unlocks the device for writes; cases without it test the locked refusal, code 16.
const std::vector<std::pair<const char*, Variant>> kUnlocked = {
    {"HMISTATELOCKING", Variant::Long(1)}};

std::vector<std::pair<const char*, Variant>> Unlocked(
    std::vector<std::pair<const char*, Variant>> more) {
  // The unlock goes first, before the case's own settings.
  more.insert(more.begin(), kUnlocked.begin(), kUnlocked.end());
  return more;
}

// Command 35's request: the unit code, then the upper and lower range values as floats.
Bytes Range(std::uint8_t unit, float upper, float lower) {
  return Concat({{unit}, FloatBytes(upper), FloatBytes(lower)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnCommandRefusal,
    testing::Values(
        Refusal{"33 without a code", {}, 33, {}, 5},
        Refusal{"33 with a code the device lacks", {}, 33, {2, 200}, 2},
        Refusal{"34 locked", {}, 34, FloatBytes(5), 16},
        Refusal{"34 write protected", Unlocked({{"write_protect", Variant::Long(1)}}), 34,
                FloatBytes(5), 7},
        Refusal{"34 too long", kUnlocked, 34, FloatBytes(101), 3},
        Refusal{"34 not a number", kUnlocked, 34, FloatBytes(kNan), 3},
        Refusal{"34 too short", kUnlocked, 34, FloatBytes(0.001F), 4},
        Refusal{"34 cut short", kUnlocked, 34, {0x40, 0xA0}, 5},
        Refusal{"35 locked", {}, 35, Range(kKilogramPerHour, 1800, 0), 16},
        Refusal{"35 a unit of another quantity", kUnlocked, 35, Range(kCubicMetrePerHour, 1, 0), 2},
        Refusal{"35 upper too high", kUnlocked, 35, Range(kKilogramPerHour, 7000, 0), 11},
        Refusal{"35 upper too low", kUnlocked, 35, Range(kKilogramPerHour, -7000, 0), 12},
        Refusal{"35 lower too low", kUnlocked, 35, Range(kKilogramPerHour, 1800, -7000), 10},
        Refusal{"35 upper not a number", kUnlocked, 35, Range(kKilogramPerHour, kNan, 0), 11},
        Refusal{"35 both not a number", kUnlocked, 35, Range(kKilogramPerHour, kNan, kNan), 13},
        Refusal{"35 both out of limits", kUnlocked, 35, Range(kKilogramPerHour, 7000, -7000), 13},
        Refusal{"35 span too small", kUnlocked, 35, Range(kKilogramPerHour, 30, 0), 14},
        Refusal{"35 a flow's 4 mA value stays", kUnlocked, 35, Range(kKilogramPerHour, 1800, 100),
                9},
        Refusal{
            "36 span too small", Unlocked({{"MEASVARMASSFLOW", Variant::Double(30)}}), 36, {}, 14},
        Refusal{"36 applied process too high",
                Unlocked({{"MEASVARMASSFLOW", Variant::Double(7000)}}),
                36,
                {},
                9},
        Refusal{"37 a flow's 4 mA value stays", kUnlocked, 37, {}, 6},
        Refusal{"40 too high", kUnlocked, 40, FloatBytes(30), 3},
        Refusal{"40 too low", kUnlocked, 40, FloatBytes(1), 4},
        Refusal{"40 locked", {}, 40, FloatBytes(12), 16},
        Refusal{"40 write protected", Unlocked({{"write_protect", Variant::Long(1)}}), 40,
                FloatBytes(12), 7},
        Refusal{"40 in multidrop", Unlocked({{"polling_address", Variant::Long(3)}}), 40,
                FloatBytes(12), 11},
        Refusal{"44 a unit of another quantity", kUnlocked, 44, {kCubicMetrePerHour}, 2},
        Refusal{"44 special is no unit to choose", kUnlocked, 44, {253}, 2},
        Refusal{"44 locked", {}, 44, {kTonnePerHour}, 16},
        Refusal{"45 not at 4 mA", kUnlocked, 45, FloatBytes(4.01F), 9},
        Refusal{"45 below the adjust value's range",
                Unlocked({{"CURROUTPADJSEL", Variant::Long(1)}}), 45, FloatBytes(3.9F), 4},
        Refusal{"46 in multidrop", Unlocked({{"polling_address", Variant::Long(3)}}), 46,
                FloatBytes(20), 11},
        Refusal{"51 another secondary variable", kUnlocked, 51, {2, 7, 7, 9}, 2},
        Refusal{"51 a code the device lacks", kUnlocked, 51, {3, 100, 7, 9}, 2},
        Refusal{"51 locked", {}, 51, {5, 100, 7, 9}, 16},
        Refusal{"59 too many", kUnlocked, 59, {21}, 3},
        Refusal{"59 too few", kUnlocked, 59, {4}, 4}, Refusal{"59 locked", {}, 59, {8}, 16}));

// Command 99 is answered neither by the component nor by the device, so the reply is empty, not a
// refusal.
TEST(OwnCommands, ACommandNeitherTheComponentNorTheDeviceHasGetsNoAnswer) {
  Device d;
  EXPECT_TRUE(d.Send(99).empty());
}

TEST(OwnCommands, ARequestLongerThanItsLayoutIsTaken) {
  Device d({{"HMISTATELOCKING", Variant::Long(1)}});
  // The trailing 0xAA is ignored: the reply echoes only the one byte that command 59 takes.
  EXPECT_EQ(d.Send(59, {8, 0xAA}), (Bytes{0, 64, 8}));
}

}  // namespace
