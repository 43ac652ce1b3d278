// The four flag computations: their frame, their conditions and the same-sign test.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/method_fixture.h"

namespace {

using host::Variant;
using Strings = std::vector<std::string>;

// One run of a flag method: the values set before it, the flags it must leave, and whether it must
// read both range ends.
struct CheckCase {
  const char* what;
  const char* method;
  // Every value is set by name as a double; a name left out of the map is never set for that case.
  std::map<std::string, double> values;
  std::map<std::string, int> flags;  // after the run
  // True when the run must make exactly two GetFloatValue calls, the two range ends compared for
  // sign; false when it must make none.
  bool reads_range_ends;
};

// Zero counts as sharing a sign with a negative: 0 and -5 give 1. Values of 1e-50 and -1e-50 give
// 1, while 1e300 and -1e300 give 0. For relays, assignments 111 and 7 are tested, while 112 and 6
// give 1 without a read. A third block entry of 76 also leaves 1 unread. The frequency check reads
// its ends only with the second block entry at 68, mode 1 and an assignment of 7 or 9.
const CheckCase kChecks[] = {
    {"current: zero and negative share a sign",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", 0}, {"CURROUTPASSIGNEDVAL20MA", -5}},
     {{"is_CurrSymmetry", 1}},
     true},
    {"current: opposite signs",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 9}, {"CURROUTPASSIGNEDVAL04MA", 2}, {"CURROUTPASSIGNEDVAL20MA", -5}},
     {{"is_CurrSymmetry", 0}},
     true},
    {"current: two negatives",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 9}, {"CURROUTPASSIGNEDVAL04MA", -2}, {"CURROUTPASSIGNEDVAL20MA", -5}},
     {{"is_CurrSymmetry", 1}},
     true},
    {"current: tiny opposite values are both zero in single precision",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 7},
      {"CURROUTPASSIGNEDVAL04MA", 1e-50},
      {"CURROUTPASSIGNEDVAL20MA", -1e-50}},
     {{"is_CurrSymmetry", 1}},
     true},
    {"current: values beyond single precision keep their sign",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 7},
      {"CURROUTPASSIGNEDVAL04MA", 1e300},
      {"CURROUTPASSIGNEDVAL20MA", -1e300}},
     {{"is_CurrSymmetry", 0}},
     true},
    {"current: mass flow is never symmetric",
     "IsCurrSymmetry",
     {{"CURROUTPASSIGN", 2}, {"CURROUTPASSIGNEDVAL04MA", 0}, {"CURROUTPASSIGNEDVAL20MA", 5}},
     {{"is_CurrSymmetry", 0}},
     false},
    {"frequency: without the block the flag stays 0",
     "IsFreqSymmetry",
     {{"HWBLOCKTABLEENTRY2", 0}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 7}},
     {{"is_FreqSymmetry", 0}},
     false},
    {"frequency: pulse mode leaves the flag 0",
     "IsFreqSymmetry",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}, {"FREQOUTPASSIGN", 7}},
     {{"is_FreqSymmetry", 0}},
     false},
    {"frequency: same sign",
     "IsFreqSymmetry",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"FREQOUTPASSIGN", 7},
      {"FREQOUTPSTARTVAL", -3},
      {"FREQOUTPENDVAL", 0}},
     {{"is_FreqSymmetry", 1}},
     true},
    {"frequency: opposite signs",
     "IsFreqSymmetry",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"FREQOUTPASSIGN", 9},
      {"FREQOUTPSTARTVAL", -3},
      {"FREQOUTPENDVAL", 4}},
     {{"is_FreqSymmetry", 0}},
     true},
    {"frequency: another assignment",
     "IsFreqSymmetry",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 3}},
     {{"is_FreqSymmetry", 0}},
     false},
    {"relay: without the block the flag stays 1",
     "IsRelSymmetry",
     {{"HWBLOCKTABLEENTRY3", 76},
      {"STATERELOUTPASSIGN", 7},
      {"STATERELOUTPVALON", 2},
      {"STATERELOUTPVALOFF", -5}},
     {{"is_RelSymmetry", 1}},
     false},
    {"relay: 111 is still tested",
     "IsRelSymmetry",
     {{"HWBLOCKTABLEENTRY3", 72},
      {"STATERELOUTPASSIGN", 111},
      {"STATERELOUTPVALON", 2},
      {"STATERELOUTPVALOFF", -5}},
     {{"is_RelSymmetry", 0}},
     true},
    {"relay: 7 with zero and negative",
     "IsRelSymmetry",
     {{"HWBLOCKTABLEENTRY3", 72},
      {"STATERELOUTPASSIGN", 7},
      {"STATERELOUTPVALON", 0},
      {"STATERELOUTPVALOFF", -5}},
     {{"is_RelSymmetry", 1}},
     true},
    {"relay: 112 gives 1 untested",
     "IsRelSymmetry",
     {{"HWBLOCKTABLEENTRY3", 72},
      {"STATERELOUTPASSIGN", 112},
      {"STATERELOUTPVALON", 2},
      {"STATERELOUTPVALOFF", -5}},
     {{"is_RelSymmetry", 1}},
     false},
    {"relay: 6 gives 1 untested",
     "IsRelSymmetry",
     {{"HWBLOCKTABLEENTRY3", 72},
      {"STATERELOUTPASSIGN", 6},
      {"STATERELOUTPVALON", 2},
      {"STATERELOUTPVALOFF", -5}},
     {{"is_RelSymmetry", 1}},
     false},
    {"pulse/frequency: without the block both stay 0",
     "IsPulseFreqAssign",
     {{"HWBLOCKTABLEENTRY2", 0},
      {"PULSEFREQOUTPOPERATIONMODE", 0},
      {"PULSEOUTPASSIGN", 3},
      {"FREQOUTPASSIGN", 3}},
     {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}},
     false},
    {"pulse/frequency: pulse mode sets only the pulse flag",
     "IsPulseFreqAssign",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 0},
      {"PULSEOUTPASSIGN", 3},
      {"FREQOUTPASSIGN", 3}},
     {{"is_PulseAssign", 1}, {"is_FreqAssign", 0}},
     false},
    {"pulse/frequency: frequency mode with an assignment",
     "IsPulseFreqAssign",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"PULSEOUTPASSIGN", 3},
      {"FREQOUTPASSIGN", 3}},
     {{"is_PulseAssign", 0}, {"is_FreqAssign", 1}},
     false},
    {"pulse/frequency: frequency mode without an assignment",
     "IsPulseFreqAssign",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"PULSEOUTPASSIGN", 3},
      {"FREQOUTPASSIGN", 0}},
     {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}},
     false},
};

// All cases run inside this one test, so each failure is labelled by its case text and compared
// per flag.
TEST(SymmetryChecks, FlagsFollowTheAssignmentsAndRangeEnds) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per case keeps one case's values, flags and recorded calls out of the next.
    testing_support::MethodFixture fixture;
    for (const auto& [name, value] : c.values) fixture.model.SetValue(name, Variant::Double(value));
    // Stale flags: the method writes every flag it owns.
    for (const auto& [flag, value] : c.flags) fixture.model.SetValue(flag, Variant::Integer(7));
    // Run returns the names of the calls the method made, in order; the counts below are taken
    // from it.
    const Strings calls = fixture.Run(c.method);
    for (const auto& [flag, value] : c.flags) {
      // The flag is read back as a number and compared with the expected integer.
      EXPECT_EQ(fixture.model.Value(flag).ToNumber(), value) << flag;
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetFloatValue"), c.reads_range_ends ? 2 : 0);
    // No case expects the method to check for an abort.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetAbortFlag"), 0);
    // None of the flag computations may send anything to the device.
    EXPECT_TRUE(fixture.device.exchanges.empty());
  }
}

// Checks the full call order of one pulse-mode run. Both flags are preset to 0 and the four
// reactions are cleared. The inputs are read and the pulse flag is set. The values are saved, and
// only then are the reactions cleared a second time.
TEST(SymmetryChecks, FrameAssignsInitialValuesThenSavesBetweenTheReactions) {
  testing_support::MethodFixture fixture;
  // Set as bytes here; the journal shows them read back through GetIntegerValue with the same
  // numbers.
  fixture.model.SetValue("HWBLOCKTABLEENTRY2", Variant::Byte(68));
  fixture.model.SetValue("PULSEFREQOUTPOPERATIONMODE", Variant::Byte(0));
  fixture.model.SetValue("PULSEOUTPASSIGN", Variant::Byte(3));
  // With mode 0 only the pulse assignment is read, so FREQOUTPASSIGN can stay unset without
  // appearing in the journal.
  fixture.Run("IsPulseFreqAssign");
  // The lines are compared whole and in order, so an extra, missing or reordered call fails.
  EXPECT_EQ(fixture.Lines(),
            (Strings{
                R"({"call": "AssignInteger", "args": ["is_PulseAssign", 0]})",
                R"({"call": "AssignInteger", "args": ["is_FreqAssign", 0]})",
                R"({"call": "SetReaction", "args": [0]})",
                R"({"call": "SetMaskedReaction", "args": [255, 0]})",
                R"({"call": "SetReaction2", "args": [0]})",
                R"({"call": "SetMaskedReaction2", "args": [255, 0]})",
                R"({"call": "GetIntegerValue", "args": ["HWBLOCKTABLEENTRY2"], "result": 68})",
                R"({"call": "GetIntegerValue", "args": ["PULSEFREQOUTPOPERATIONMODE"], )"
                R"("result": 0})",
                R"({"call": "GetIntegerValue", "args": ["PULSEOUTPASSIGN"], "result": 3})",
                R"({"call": "AssignInteger", "args": ["is_PulseAssign", 1]})",
                R"({"call": "SaveValues"})",
                R"({"call": "SetReaction", "args": [0]})",
                R"({"call": "SetMaskedReaction", "args": [255, 0]})",
                R"({"call": "SetReaction2", "args": [0]})",
                R"({"call": "SetMaskedReaction2", "args": [255, 0]})",
            }));
}

}  // namespace
