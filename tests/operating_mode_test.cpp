// The operating mode change: its reads, mode tables, hardware-block conditions and writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/method_fixture.h"

namespace {

using host::Variant;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, int>;

// Starting value of every parameter the run touches, put identically on the device and on the
// host's model; after a run the device's values must equal this map with a case's `changed`
// entries laid over it, so any name missing from `changed` must keep this value.
const Values kDevice = {
    {"HMIASSIGNLINE2", 38},
    {"SYSUNITMASS", 71},
    {"SYSUNITVOL", 72},
    {"SYSUNITSTDVOL", 73},
    {"PROCPARAEPD", 4},
    {"STATERELOUTPASSIGN", 16},
    {"PROCPARAASSIGNLOWFLOW", 0},
    {"SUPERVISIONSIMMEASVAR", 5},
    {"TOTASSIGN1", 0},
    {"TOTASSIGN2", 0},
    {"TOTUNITMASS1", 0},
    {"TOTUNITMASS2", 0},
    {"TOTUNITVOL1", 0},
    {"TOTUNITVOL2", 0},
    {"TOTUNITSTDVOL1", 0},
    {"TOTUNITSTDVOL2", 0},
    {"CURROUTPASSIGN", 9},
    {"FREQOUTPASSIGN", 9},
    {"PULSEOUTPASSIGN", 9},
};

// The device reads the run must make, in this exact order; the journal tests skip three lines for
// each of these eight entries.
const Strings kReads = {"HMIASSIGNLINE2",        "SYSUNITMASS",          "SYSUNITVOL",
                        "SYSUNITSTDVOL",         "PROCPARAEPD",          "STATERELOUTPASSIGN",
                        "PROCPARAASSIGNLOWFLOW", "SUPERVISIONSIMMEASVAR"};
// Writes sent in every case, in this order and whatever the mode, even when the value written is
// unchanged: mode 0 changes nothing yet still sends them.
const Strings kWritesFirst = {"HMIASSIGNLINE2", "TOTASSIGN1",    "TOTASSIGN2",  "TOTUNITMASS1",
                              "TOTUNITMASS2",   "TOTUNITVOL1",   "TOTUNITVOL2", "TOTUNITSTDVOL1",
                              "TOTUNITSTDVOL2", "CURROUTPASSIGN"};
// Writes always sent last; with the output blocks the frequency, pulse and relay writes come
// between the two lists, without them those three are not sent at all.
const Strings kWritesLast = {"PROCPARAASSIGNLOWFLOW", "SUPERVISIONSIMMEASVAR"};

struct ModeFixture : testing_support::MethodFixture {
  // Sets the mode on the host and the two hardware-block entries (68 and 72 with blocks, 0 and 76
  // without, the values the journal tests expect read back), then copies kDevice to both sides as
  // 16-bit integers.
  ModeFixture(int mode, bool blocks) {
    model.SetValue("HMIASSIGNLINE", Variant::Integer(static_cast<std::int16_t>(mode)));
    model.SetValue("HWBLOCKTABLEENTRY2", Variant::Byte(blocks ? 68 : 0));
    model.SetValue("HWBLOCKTABLEENTRY3", Variant::Byte(blocks ? 72 : 76));
    for (const auto& [name, value] : kDevice) {
      device.values[name] = Variant::Integer(static_cast<std::int16_t>(value));
      model.SetValue(name, Variant::Integer(static_cast<std::int16_t>(value)));
    }
    // The host's copies of the system units are stale: the device's are the ones copied.
    for (const char* unit : {"SYSUNITMASS", "SYSUNITVOL", "SYSUNITSTDVOL"}) {
      // For mode 1 the totalizer mass units must therefore end at 71, the device's value, and not
      // at this 1.
      model.SetValue(unit, Variant::Integer(1));
    }
  }
  // Reads back every entry the fake device holds, not only the ones the run wrote, as plain
  // integers that compare directly with a Values map.
  Values DeviceValues() const {
    Values values;
    for (const auto& [name, value] : device.values) {
      values[name] = static_cast<int>(value.ToNumber());
    }
    return values;
  }
};

// One row of the table: the mode and block setting the fixture starts with, and only the device
// values that differ from kDevice once the run ends.
struct ModeCase {
  int mode;
  bool blocks;
  Values changed;
};

// Every mode is tried with and without the blocks; without them the frequency, pulse and relay
// values stay at kDevice's 9, 9 and 16, and mode 0 changes nothing.
const ModeCase kModes[] = {
    {1,
     true,
     {{"HMIASSIGNLINE2", 2},
      {"TOTASSIGN1", 1},
      {"TOTASSIGN2", 1},
      {"TOTUNITMASS1", 71},
      {"TOTUNITMASS2", 71},
      {"CURROUTPASSIGN", 2},
      {"FREQOUTPASSIGN", 2},
      {"PULSEOUTPASSIGN", 2},
      {"STATERELOUTPASSIGN", 7},
      {"PROCPARAASSIGNLOWFLOW", 1},
      {"SUPERVISIONSIMMEASVAR", 1}}},
    {1,
     false,
     {{"HMIASSIGNLINE2", 2},
      {"TOTASSIGN1", 1},
      {"TOTASSIGN2", 1},
      {"TOTUNITMASS1", 71},
      {"TOTUNITMASS2", 71},
      {"CURROUTPASSIGN", 2},
      {"PROCPARAASSIGNLOWFLOW", 1},
      {"SUPERVISIONSIMMEASVAR", 1}}},
    {3,
     true,
     {{"HMIASSIGNLINE2", 4},
      {"TOTASSIGN1", 2},
      {"TOTASSIGN2", 2},
      {"TOTUNITVOL1", 72},
      {"TOTUNITVOL2", 72},
      {"CURROUTPASSIGN", 5},
      {"FREQOUTPASSIGN", 5},
      {"PULSEOUTPASSIGN", 5},
      {"STATERELOUTPASSIGN", 8},
      {"PROCPARAASSIGNLOWFLOW", 2},
      {"SUPERVISIONSIMMEASVAR", 2}}},
    {3,
     false,
     {{"HMIASSIGNLINE2", 4},
      {"TOTASSIGN1", 2},
      {"TOTASSIGN2", 2},
      {"TOTUNITVOL1", 72},
      {"TOTUNITVOL2", 72},
      {"CURROUTPASSIGN", 5},
      {"PROCPARAASSIGNLOWFLOW", 2},
      {"SUPERVISIONSIMMEASVAR", 2}}},
    // 38 on the second line and 16 on the relay are not in this mode's maps: they stay.
    {35,
     true,
     {{"TOTASSIGN1", 3},
      {"TOTASSIGN2", 3},
      {"TOTUNITSTDVOL1", 73},
      {"TOTUNITSTDVOL2", 73},
      {"CURROUTPASSIGN", 6},
      {"FREQOUTPASSIGN", 6},
      {"PULSEOUTPASSIGN", 6},
      {"PROCPARAASSIGNLOWFLOW", 3},
      {"SUPERVISIONSIMMEASVAR", 3}}},
    {35,
     false,
     {{"TOTASSIGN1", 3},
      {"TOTASSIGN2", 3},
      {"TOTUNITSTDVOL1", 73},
      {"TOTUNITSTDVOL2", 73},
      {"CURROUTPASSIGN", 6},
      {"PROCPARAASSIGNLOWFLOW", 3},
      {"SUPERVISIONSIMMEASVAR", 3}}},
    {39, true, {{"HMIASSIGNLINE2", 39}, {"STATERELOUTPASSIGN", 110}}},
    {39, false, {{"HMIASSIGNLINE2", 39}}},
    {40, true, {{"HMIASSIGNLINE2", 40}, {"STATERELOUTPASSIGN", 111}}},
    {40, false, {{"HMIASSIGNLINE2", 40}}},
    {0, true, {}},
    {0, false, {}},
};

TEST(OperatingMode, ReadsAppliesTheModesColumnAndWritesEveryParameter) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.blocks ? " with" : " without") +
                 " the output blocks");
    ModeFixture fixture(c.mode, c.blocks);
    // The returned list holds the names of the host calls the method made, in the order made.
    const Strings calls = fixture.Run("SetOpMode");
    EXPECT_EQ(fixture.device.Read(), kReads);
    Strings writes = kWritesFirst;
    if (c.blocks) {
      for (const char* name : {"FREQOUTPASSIGN", "PULSEOUTPASSIGN", "STATERELOUTPASSIGN"}) {
        writes.emplace_back(name);
      }
    }
    writes.insert(writes.end(), kWritesLast.begin(), kWritesLast.end());
    EXPECT_EQ(fixture.device.Written(), writes);
    Values expected = kDevice;
    // Lays the case's changes over the starting values: for mode 3 with blocks, TOTASSIGN1 goes
    // from 0 to 2 and the relay from 16 to 8.
    for (const auto& [name, value] : c.changed) expected[name] = value;
    EXPECT_EQ(fixture.DeviceValues(), expected);
    ASSERT_GE(calls.size(), 4u);
    // The run opens with the four reaction settings and then its first integer read, and closes
    // with the same four settings.
    EXPECT_EQ(Strings(calls.begin(), calls.begin() + 5),
              (Strings{"SetReaction", "SetMaskedReaction", "SetReaction2", "SetMaskedReaction2",
                       "GetIntegerValue"}));
    EXPECT_EQ(Strings(calls.end() - 4, calls.end()),
              (Strings{"SetReaction", "SetMaskedReaction", "SetReaction2", "SetMaskedReaction2"}));
  }
}

// Journal line of a GetIntegerValue call as fixture.Lines() records it: Get("SYSUNITMASS", 71)
// gives {"call": "GetIntegerValue", "args": ["SYSUNITMASS"], "result": 71}.
std::string Get(const char* name, int result) {
  return R"({"call": "GetIntegerValue", "args": [")" + std::string(name) + R"("], "result": )" +
         std::to_string(result) + "}";
}
// Journal line of an AssignInteger call, with the name and the value as its two arguments.
std::string Set(const char* name, int value) {
  return R"({"call": "AssignInteger", "args": [")" + std::string(name) + R"(", )" +
         std::to_string(value) + "]}";
}

TEST(OperatingMode, RowsRunInTableOrderReadingConditionsAtTheRow) {
  ModeFixture fixture(1, true);
  fixture.Run("SetOpMode");
  const Strings lines = fixture.Lines();
  // Skips the four opening reaction lines, one more line and three lines for each of the eight
  // reads: 4 + 1 + 24 = 29, where the mode's rows begin.
  const std::size_t start = 4 + 1 + 3 * kReads.size();
  ASSERT_GT(lines.size(), start + 18);
  // Mode 1's rows in table order, each condition read just before the write it decides: the line's
  // current value before its write, SYSUNITMASS before each totalizer mass unit, block entry 2
  // before the frequency and pulse writes, block entry 3 and the relay's value before the relay
  // write.
  EXPECT_EQ(
      Strings(lines.begin() + static_cast<std::ptrdiff_t>(start),
              lines.begin() + static_cast<std::ptrdiff_t>(start) + 18),
      (Strings{Get("HMIASSIGNLINE2", 38), Set("HMIASSIGNLINE2", 2), Set("TOTASSIGN1", 1),
               Set("TOTASSIGN2", 1), Get("SYSUNITMASS", 71), Set("TOTUNITMASS1", 71),
               Get("SYSUNITMASS", 71), Set("TOTUNITMASS2", 71), Set("CURROUTPASSIGN", 2),
               Get("HWBLOCKTABLEENTRY2", 68), Set("FREQOUTPASSIGN", 2), Set("PULSEOUTPASSIGN", 2),
               Get("HWBLOCKTABLEENTRY3", 72), Get("STATERELOUTPASSIGN", 16),
               Set("STATERELOUTPASSIGN", 7), Set("PROCPARAASSIGNLOWFLOW", 1),
               Get("SUPERVISIONSIMMEASVAR", 5), Set("SUPERVISIONSIMMEASVAR", 1)}));
  // The write of the pulse/frequency group and of the relay each test their block once.
  const auto first_write = lines.begin() + static_cast<std::ptrdiff_t>(start) + 18;
  // Counting starts at the first line after the rows, so the block reads made inside the rows are
  // not counted here.
  EXPECT_EQ(std::count(first_write, lines.end(), Get("HWBLOCKTABLEENTRY2", 68)), 1);
  EXPECT_EQ(std::count(first_write, lines.end(), Get("HWBLOCKTABLEENTRY3", 72)), 1);
}

TEST(OperatingMode, ModesWithoutTotalizersLeaveTheRelayUnreadWithoutItsBlock) {
  ModeFixture fixture(39, false);
  fixture.Run("SetOpMode");
  const Strings lines = fixture.Lines();
  const std::size_t start = 4 + 1 + 3 * kReads.size();
  // With mode 39 and no blocks, block entry 3 reads 76 and the relay is neither read nor set: the
  // very next line is the long assignment.
  EXPECT_EQ(
      Strings(lines.begin() + static_cast<std::ptrdiff_t>(start),
              lines.begin() + static_cast<std::ptrdiff_t>(start) + 4),
      (Strings{Get("HMIASSIGNLINE2", 38), Set("HMIASSIGNLINE2", 39), Get("HWBLOCKTABLEENTRY3", 76),
               R"({"call": "AssignLong", "args": ["varIdx11", 1667]})"}));
}

TEST(OperatingMode, TheFirstUnansweredExchangeEndsTheRun) {
  ModeFixture fixture(1, true);
  // The device falls silent at the write of TOTASSIGN2, with eleven exchanges recorded: the eight
  // reads, HMIASSIGNLINE2 and TOTASSIGN1 were taken, so TOTASSIGN1 is 1 while TOTASSIGN2 keeps its
  // 0.
  fixture.device.silent_at = kReads.size() + 3;
  Strings calls = fixture.Run("SetOpMode");
  EXPECT_EQ(fixture.device.exchanges.size(), kReads.size() + 3);
  EXPECT_EQ(fixture.DeviceValues()["TOTASSIGN1"], 1);
  EXPECT_EQ(fixture.DeviceValues()["TOTASSIGN2"], 0);
  // An unanswered exchange ends the run through GetAbortMethods instead of the closing reactions.
  EXPECT_EQ(calls.back(), "GetAbortMethods");

  ModeFixture silent(3, true);
  // Silence during the reads ends the run before any write is sent.
  silent.device.silent_at = 2;
  calls = silent.Run("SetOpMode");
  EXPECT_EQ(silent.device.exchanges.size(), 2u);
  EXPECT_TRUE(silent.device.Written().empty());
  EXPECT_EQ(calls.back(), "GetAbortMethods");
}

// The body takes the response codes itself (its reaction settings), so a value the device refuses
// leaves the run going: every write is still sent and the closing reactions are made.
TEST(OperatingMode, RefusedWritesDoNotEndTheRun) {
  ModeFixture fixture(35, true);
  // Every read is accepted with code 0; the fifteen writes (10 + 3 + 2) alternate 6 and 0 from the
  // first, so HMIASSIGNLINE2 is refused, TOTASSIGN1 accepted and TOTASSIGN2 refused.
  fixture.device.response_codes.assign(kReads.size(), 0);
  for (std::size_t i = 0; i < kWritesFirst.size() + 3 + kWritesLast.size(); ++i) {
    fixture.device.response_codes.push_back(i % 2 == 0 ? 6 : 0);
  }
  const Strings calls = fixture.Run("SetOpMode");
  Strings written = kWritesFirst;
  written.insert(written.end(), {"FREQOUTPASSIGN", "PULSEOUTPASSIGN", "STATERELOUTPASSIGN"});
  written.insert(written.end(), kWritesLast.begin(), kWritesLast.end());
  EXPECT_EQ(fixture.device.Written(), written);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetAbortMethods"), 0);
  EXPECT_EQ(Strings(calls.end() - 4, calls.end()),
            (Strings{"SetReaction", "SetMaskedReaction", "SetReaction2", "SetMaskedReaction2"}));
  // A refused value stays as the device had it; an accepted one is taken.
  EXPECT_EQ(fixture.DeviceValues()["TOTASSIGN1"], 3);
  // TOTASSIGN2, the third write, was refused, so it keeps kDevice's 0 instead of mode 35's 3.
  EXPECT_EQ(fixture.DeviceValues()["TOTASSIGN2"], 0);
}

}  // namespace
