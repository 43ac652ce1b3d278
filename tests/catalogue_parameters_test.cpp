// The device parameters as the host sees them: every one computes at any device state, the lock
// decides what is writable, validity follows each parameter's rule, and the parameters with
// action lists, a scaling factor, a computed range or an unusual format get them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/parameter_probe.h"
#include "variables/catalogue/runs.h"

namespace {

using testing_support::DeviceValues;
using testing_support::ParameterProbe;

// Collects the name of each record in the nine catalogue runs, run by run in the order listed, so
// the tests below that loop over it compute each parameter of the catalogue; the records test
// checks that these runs hold 307 records with no name twice.
std::vector<std::string_view> ParameterNames() {
  using namespace variables::catalogue;
  std::vector<std::string_view> names;
  for (const auto run :
       {DisplayAccessParameters(), MeasuredValueParameters(), OutputInputParameters(),
        SupervisionParameters(), SystemUnitTotalizerParameters(), VersionInfoParameters(),
        SensorAmplifierServiceParameters(), ProcessFilterParameters(), CurrentOutputParameters()}) {
    // Only the name is kept, because the probe computes a parameter by name.
    for (const auto& record : run) names.push_back(record.name);
  }
  return names;
}

// A device state, and how many of the 307 parameters it leaves writable: 236 follow the lock
// when unlocked, 9 need service or administrator access, 26 administrator access, one is always
// writable (the access code) and one while the measured density is positive.
struct StateCase {
  // Text that PrintTo shows as the case name in test output.
  const char* what;
  // Values set on the probe before any parameter is computed; values not listed keep what the
  // probe already holds.
  DeviceValues state;
  // When true, the model's values are cleared first, so the parameters compute with no device
  // values at all.
  bool blank;
  // Expected count of parameters whose handling comes out "rw" in this state.
  int writable;
};

// Gives googletest a readable name for each case instead of a byte dump of the struct.
void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.what;
}

class EveryParameterTest : public ::testing::TestWithParam<StateCase> {};

// For one device state, computes each parameter and checks the attributes every parameter must
// carry, counts the writable ones, and checks the validity written by the attribute routine
// against the computed validity.
TEST_P(EveryParameterTest, ComputesCompletelyAndAgreesWithItsValidityRoutine) {
  const StateCase& c = GetParam();
  ParameterProbe probe;
  // Clearing comes before Set, so the "blank" case, whose state is empty, runs on a model holding
  // no values.
  if (c.blank) probe.model().ClearValues();
  probe.Set(c.state);
  // The three float parameters that write no unit; the records test keeps the same three in
  // floats_without_unit, and both lists must change together.
  const std::vector<std::string_view> without_unit = {"HMIACCESSCODECOUNTER",
                                                      "MEASVARDISPTESTPOINT", "PULSEOUTPSIMVAL"};
  int writable = 0;
  for (const std::string_view name : ParameterNames()) {
    // Puts the parameter name on every failure inside this loop iteration, since one loop checks
    // all 307 parameters.
    SCOPED_TRACE(std::string(name));
    const auto variable = probe.Compute(name);
    ASSERT_TRUE(variable->label.has_value());
    // Labels are expected in the "|"-prefixed form the records test also demands of each record's
    // label.
    EXPECT_TRUE(variable->label->starts_with("|"));
    EXPECT_FALSE(variable->help.has_value());
    ASSERT_TRUE(variable->class_flags);
    // The records test shows the first class entry is 8 for VERSIONINFOIOSWREV and 2 for every
    // other record, so exactly one of the two flags is expected.
    EXPECT_TRUE(variable->class_flags->flags.IsTrue(2) || variable->class_flags->flags.IsTrue(8));
    // Handling is reduced to a string; no parameter may come out write-only or without handling.
    const std::string handling = ParameterProbe::Handling(*variable);
    EXPECT_TRUE(handling == "r" || handling == "rw") << handling;
    // The bool adds 0 or 1, so this counts the "rw" results.
    writable += handling == "rw";
    ASSERT_TRUE(variable->type_record);
    const auto& type = ParameterProbe::Type(*variable);
    ASSERT_TRUE(type.type_code.has_value());
    // Only the float type code counts as a number here; enumerated and text parameters must write
    // no constant unit.
    const bool number = *type.type_code == static_cast<int>(host::TypeCode::Float);
    // A unit is expected for every float except the three named above, so a float of that list
    // that writes a unit fails just as a float missing one does.
    const bool unit_expected =
        number && std::find(without_unit.begin(), without_unit.end(), name) == without_unit.end();
    EXPECT_EQ(variable->constant_unit.has_value(), unit_expected);

    // The validity step at the head of the attributes gives what the validity routine gives.
    auto by_attributes = probe.model().classes().Make<refhost::RefVariable>();
    by_attributes->valid = !variable->valid;
    // The variable is handed to the attribute routine as a host::ObjectPtr so the routine writes
    // into the same object that is checked afterwards.
    host::ObjectPtr obj = by_attributes;
    probe.model().component().ComputeVarAttrs(probe.model().kernel(), probe.model(), name, obj);
    EXPECT_EQ(by_attributes->valid, variable->valid);
  }
  // Checked after the loop, so a wrong handling anywhere shows up as a wrong total for the state.
  EXPECT_EQ(writable, c.writable);
}

// The expected counts follow the struct comment. Blank: nothing set, so only the access code is
// writable. Locked: the access code plus the density set value, because MEASVARDENSITY is 1000.
// Customer: density 0, so 236 + 1. Service: density 500, so 236 + 9 + 1 + 1. Administrator:
// density -1, so the density term drops and the total is 236 + 9 + 26 + 1. The other values in
// each state move the computations into other branches without changing these counts.
INSTANTIATE_TEST_SUITE_P(States, EveryParameterTest,
                         ::testing::Values(StateCase{"blank", {}, true, 1},
                                           StateCase{"locked",
                                                     {{"HMISTATELOCKING", 0},
                                                      {"MEASVARDENSITY", 1000},
                                                      {"HWBLOCKTABLEENTRY2", 68},
                                                      {"HWBLOCKTABLEENTRY3", 72},
                                                      {"HWBLOCKTABLEENTRY4", 76}},
                                                     false,
                                                     2},
                                           StateCase{"customer",
                                                     {{"HMISTATELOCKING", 1},
                                                      {"MEASVARDENSITY", 0},
                                                      {"HMIASSIGNLINE", 1},
                                                      {"TOTASSIGN1", 1},
                                                      {"CURROUTPASSIGN", 2}},
                                                     false,
                                                     236 + 1},
                                           StateCase{"service",
                                                     {{"HMISTATELOCKING", 2},
                                                      {"MEASVARDENSITY", 500},
                                                      {"HMIASSIGNLINE", 3},
                                                      {"HWBLOCKTABLEENTRY2", 68},
                                                      {"PULSEFREQOUTPOPERATIONMODE", 1},
                                                      {"FREQOUTPASSIGN", 77},
                                                      {"SERVICECORIOLISGASMODE", 2}},
                                                     false,
                                                     236 + 9 + 1 + 1},
                                           StateCase{"administrator",
                                                     {{"HMISTATELOCKING", 3},
                                                      {"MEASVARDENSITY", -1},
                                                      {"HMIASSIGNLINE", 35},
                                                      {"TOTASSIGN1", 3},
                                                      {"TOTASSIGN2", 2},
                                                      {"HWBLOCKTABLEENTRY3", 72},
                                                      {"STATERELOUTPASSIGN", 111},
                                                      {"SYSUNITNOMINALDIAMETER", 1}},
                                                     false,
                                                     236 + 9 + 26 + 1}));

// One parameter and the handling string expected at each of the four lock values.
struct HandlingCase {
  const char* parameter;
  const char* by_state[4];  // handling at HMISTATELOCKING 0, 1, 2, 3
};

void PrintTo(const HandlingCase& c, std::ostream* out) {
  *out << c.parameter;
}

class HandlingByAccessTest : public ::testing::TestWithParam<HandlingCase> {};

// Only HMISTATELOCKING is varied, so every difference across the four results comes from the lock
// alone.
TEST_P(HandlingByAccessTest, FollowsTheRuleOfTheParameter) {
  const HandlingCase& c = GetParam();
  ParameterProbe probe;
  // The same probe is reused, and each pass sets the lock again before computing.
  for (int state = 0; state < 4; ++state) {
    probe.Set({{"HMISTATELOCKING", static_cast<double>(state)}});
    EXPECT_EQ(ParameterProbe::Handling(*probe.Compute(c.parameter)), c.by_state[state])
        << "HMISTATELOCKING " << state;
  }
}

// The patterns match the groups of the StateCase comment: "r" at 0 and "rw" from 1 follows the
// lock; "rw" from 2 needs service or administrator access; "rw" only at 3 needs administrator
// access. All-"rw" is the always-writable access code; all-"r" parameters never become writable.
INSTANTIATE_TEST_SUITE_P(
    Parameters, HandlingByAccessTest,
    ::testing::Values(HandlingCase{"HMIACCESSCODE", {"rw", "rw", "rw", "rw"}},
                      HandlingCase{"HMISTATELOCKING", {"r", "r", "r", "r"}},
                      HandlingCase{"HMIPRIVATECODE", {"r", "rw", "rw", "rw"}},
                      HandlingCase{"TOTSUMTOT1", {"r", "rw", "rw", "rw"}},
                      HandlingCase{"TOTSUM1", {"r", "r", "r", "rw"}},
                      HandlingCase{"TOTOVERFLOWINVENT2", {"r", "r", "r", "rw"}},
                      HandlingCase{"PROCPARAZEROPOINT", {"r", "r", "r", "rw"}},
                      HandlingCase{"SERVICECORIOLISOSCFREQUENCY", {"r", "r", "r", "rw"}},
                      HandlingCase{"SENSCORIOLISPARAC5ORIG", {"r", "r", "r", "rw"}},
                      HandlingCase{"SENSCORIOLISPARACALFACTOR", {"r", "r", "rw", "rw"}},
                      HandlingCase{"SENSCORIOLISPARANOMINALDIAMETERINCH", {"r", "r", "rw", "rw"}},
                      HandlingCase{"SENSCORIOLISPARAC0", {"r", "r", "rw", "rw"}},
                      HandlingCase{"VERSIONINFODEVICEPRODID", {"r", "r", "r", "r"}},
                      HandlingCase{"VERSIONINFODEVICENAME", {"r", "rw", "rw", "rw"}},
                      HandlingCase{"CURROUTPNOMINALCURR", {"r", "r", "r", "r"}}));

// A parameter, the values set before it is computed, and the validity expected for it.
struct ValidityCase {
  const char* parameter;
  DeviceValues state;
  bool valid;
};

// Appends each name=value pair so that cases for the same parameter get distinct names in test
// output.
void PrintTo(const ValidityCase& c, std::ostream* out) {
  *out << c.parameter;
  for (const auto& [name, value] : c.state) *out << ", " << name << "=" << value;
}

class ParameterValidityTest : public ::testing::TestWithParam<ValidityCase> {};

// Each case runs on a fresh probe with only the listed values set, so the validity depends on
// these values alone.
TEST_P(ParameterValidityTest, FollowsTheRuleOfTheParameter) {
  const ValidityCase& c = GetParam();
  ParameterProbe probe;
  probe.Set(c.state);
  EXPECT_EQ(probe.Compute(c.parameter)->valid, c.valid);
}

// Cases come in pairs that differ in one value, to show where a rule turns. For example,
// CURROUTPASSIGNEDVAL04MA is invalid at CURROUTPASSIGN 2 but valid at 7 and 85, while
// CURROUTPASSIGNEDVAL20MA is valid at 2 and invalid at 0. PULSEOUTPSIMVAL loses its validity only
// by HWBLOCKTABLEENTRY2 going from 68 to 0.
const ValidityCase kValidityCases[] = {
    // Access groups.
    {"HMIPRIVATECODE", {{"HMISTATELOCKING", 0}}, false},
    {"HMIPRIVATECODE", {{"HMISTATELOCKING", 1}}, true},
    {"VERSIONINFOAMPHWID", {{"HMISTATELOCKING", 1}}, false},
    {"VERSIONINFOAMPHWID", {{"HMISTATELOCKING", 2}}, true},
    {"TOTSUMINVENT1", {{"HMISTATELOCKING", 3}}, true},
    {"AMPCORIOLISPARADSPMODE", {{"HMISTATELOCKING", 2}}, false},
    {"AMPCORIOLISPARADSPMODE", {{"HMISTATELOCKING", 3}}, true},
    {"SUPERVISIONRSTFCTBLOCKFAILURE", {{"HMISTATELOCKING", 3}}, false},
    {"SUPERVISIONOPERATIONHOURSSINCERESET", {{"HMISTATELOCKING", 2}}, true},
    {"HMILANGUAGE", {{"HMISTATELOCKING", 0}}, true},
    // Ranges of assignment codes.
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 2}}, false},
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 7}}, true},
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 85}}, true},
    {"CURROUTPASSIGNEDVAL20MA", {{"CURROUTPASSIGN", 2}}, true},
    {"CURROUTPASSIGNEDVAL20MA", {{"CURROUTPASSIGN", 0}}, false},
    {"FREQOUTPSTARTVAL",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 2}},
     false},
    {"FREQOUTPENDVAL",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 2}},
     true},
    {"STATERELOUTPVALON", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}}, true},
    {"STATERELOUTPVALOFF", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}}, false},
    {"STATERELOUTPTIMECONST", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 17}}, true},
    {"STATERELOUTPTIMECONST", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 18}}, false},
    // Without the pulse/frequency block nothing of that output is valid.
    {"PULSEOUTPSIMVAL",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"VERSIONINFOIOSWREV", 4},
      {"PULSEOUTPASSIGN", 2},
      {"PULSEFREQOUTPOPERATIONMODE", 0},
      {"PULSEOUTPSIMMODE", 1}},
     true},
    {"PULSEOUTPSIMVAL",
     {{"HWBLOCKTABLEENTRY2", 0},
      {"VERSIONINFOIOSWREV", 4},
      {"PULSEOUTPASSIGN", 2},
      {"PULSEFREQOUTPOPERATIONMODE", 0},
      {"PULSEOUTPSIMMODE", 1}},
     false},
    {"FREQOUTPMEASURINGMODE", {{"HMISTATELOCKING", 3}, {"HWBLOCKTABLEENTRY2", 68}}, true},
    {"PULSEOUTPMEASURINGMODE", {{"HMISTATELOCKING", 2}, {"HWBLOCKTABLEENTRY2", 68}}, false},
    // The display format: the last term compares the second line with the first line's bound.
    {"HMIFORMAT", {{"HMIASSIGNLINE", 0}, {"HMIASSIGNLINE2", 34}}, true},
    {"HMIFORMAT", {{"HMIASSIGNLINE", 41}, {"HMIASSIGNLINE2", 50}}, false},
    {"HMIFORMAT", {{"HMIASSIGNLINE", 6}, {"HMIASSIGNLINE2", 7}}, true},
    // Empty operands count as 0.
    {"TOTMODE1", {}, false},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", {}, true},
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", {}, false},
    {"CURROUTPASSIGN", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Parameters, ParameterValidityTest, ::testing::ValuesIn(kValidityCases));

// Expected action method names for one parameter; an empty vector means the parameter must have no
// list at all.
struct ActionCase {
  const char* parameter;
  std::vector<std::string> pre_edit;   // in the host's list order
  std::vector<std::string> post_edit;  // in the host's list order
};

// The routine adds each method in front of those before it, so the host's lists run backwards.
TEST(ParameterActions, ListTheMethodsLastAddedFirst) {
  // Nine parameters have actions. Because each list is kept in host order, the method added last
  // comes first: for SYSUNITMASS the routine adds SetTotalizer2MassUnit, then
  // SetTotalizer1MassUnit, then send_SYSUNITMASS.
  const ActionCase cases[] = {
      {"HMIACCESSCODE",
       {},
       {"send_HMIACCESSCODE", "rd_HMISTATELOCKING", "rd_HMIACCESSCODECOUNTER", "rd_HMIACCESSCODE"}},
      {"HMIASSIGNLINE", {}, {"send_HMIASSIGNLINE", "SetOpMode"}},
      {"SYSPARAMEASURINGMODE", {"IsRelSymmetry"}, {}},
      {"SYSUNITMASS", {}, {"send_SYSUNITMASS", "SetTotalizer1MassUnit", "SetTotalizer2MassUnit"}},
      {"SYSUNITVOL", {}, {"send_SYSUNITVOL", "SetTotalizer1VolUnit", "SetTotalizer2VolUnit"}},
      {"SYSUNITSTDVOL",
       {},
       {"send_SYSUNITSTDVOL", "SetTotalizer1StdVolUnit", "SetTotalizer2StdVolUnit"}},
      {"SUPERVISIONASSIGNSYSERROR", {"IsPulseFreqAssign"}, {}},
      {"FREQOUTPMEASURINGMODE", {"IsFreqSymmetry"}, {}},
      {"CURROUTPADJSEL", {}, {"send_CURROUTPADJSEL", "TrimmCurrOutp1"}},
  };
  ParameterProbe probe;
  int with_actions = 0;
  for (const std::string_view name : ParameterNames()) {
    const auto variable = probe.Compute(name);
    // No parameter gets post-read actions.
    EXPECT_FALSE(variable->post_read_actions) << name;
    // Compares the const char* of each case with the string_view by content, not by address.
    const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                 [&](const ActionCase& a) { return a.parameter == name; });
    if (c == std::end(cases)) {
      // Any parameter outside the table must have neither list, so an action list set on a
      // parameter that is not in the table fails here.
      EXPECT_FALSE(variable->pre_edit_actions || variable->post_edit_actions) << name;
      continue;
    }
    ++with_actions;
    EXPECT_EQ(ParameterProbe::Actions(variable->pre_edit_actions), c->pre_edit) << name;
    EXPECT_EQ(ParameterProbe::Actions(variable->post_edit_actions), c->post_edit) << name;
    // Comparing the names alone cannot tell an empty list from no list; these checks require the
    // list object to be absent exactly when nothing is expected.
    EXPECT_EQ(static_cast<bool>(variable->pre_edit_actions), !c->pre_edit.empty()) << name;
    EXPECT_EQ(static_cast<bool>(variable->post_edit_actions), !c->post_edit.empty()) << name;
  }
  // Catches a table entry whose parameter is not among the computed names, since such an entry is
  // never counted.
  EXPECT_EQ(with_actions, 9);
}

// Where in the routine a parameter's action list is set, relative to its handling.
std::vector<std::string> StepsOf(ParameterProbe& probe, std::string_view name) {
  // Clearing first keeps calls from earlier computations on the same probe out of the result.
  probe.model().journal().Clear();
  probe.model().journal().Enable();
  probe.Compute(name);
  // Recording stops before the journal is read, so nothing logged after this Compute gets into the
  // steps.
  probe.model().journal().Enable(false);
  std::vector<std::string> steps;
  for (const std::string& call : probe.model().journal().Calls()) {
    if (call == "Variable.Handling" || call == "Variable.PreEditActions" ||
        call == "Variable.Label" || call == "Variable.TypeRecord") {
      // Only a call that differs from the previous kept one is added, so a step is counted again
      // only after another step comes between.
      if (steps.empty() || steps.back() != call) steps.push_back(call);
    }
  }
  return steps;
}

// The records test gives FREQOUTPMEASURINGMODE the steps kActionsBeforeHandlingSteps and every
// other record kParameterSteps; this test shows the two orders as they reach the host.
TEST(ParameterActions, OnlyTheFrequencyMeasuringModeSetsThemBeforeItsHandling) {
  ParameterProbe probe;
  EXPECT_EQ(StepsOf(probe, "FREQOUTPMEASURINGMODE"),
            (std::vector<std::string>{"Variable.Label", "Variable.PreEditActions",
                                      "Variable.Handling", "Variable.TypeRecord"}));
  EXPECT_EQ(StepsOf(probe, "SYSPARAMEASURINGMODE"),
            (std::vector<std::string>{"Variable.Label", "Variable.Handling",
                                      "Variable.PreEditActions", "Variable.TypeRecord"}));
}

// Each of the two parameters sets its scaling factor twice, first to 1 and then to 0.00027778, and
// no other type call follows the second one, so the second value is the one that remains.
TEST(ParameterTypes, OperatingHoursEndWithTheirScalingFactor) {
  ParameterProbe probe;
  for (const char* name : {"SUPERVISIONOPERATIONHOURS", "SUPERVISIONOPERATIONHOURSSINCERESET"}) {
    // The journal is cleared and enabled separately for each name, because the probe is reused for
    // both.
    probe.model().journal().Clear();
    probe.model().journal().Enable();
    const auto variable = probe.Compute(name);
    probe.model().journal().Enable(false);
    std::vector<double> factors;
    for (const refhost::JournalEntry& entry : probe.model().journal().entries()) {
      if (entry.call == "VariableType.ScalingFactor") {
        // The first argument of a ScalingFactor call holds the factor as a host::Variant.
        factors.push_back(std::get<host::Variant>(entry.args[0]).ToNumber());
      }
    }
    // Exact comparison of doubles, which holds because the test and the code being tested write
    // the same literal.
    EXPECT_EQ(factors, (std::vector<double>{1, 0.00027778})) << name;
    std::string last_type_call;
    // Keeps the last call of any VariableType method, to show that no later type call comes after
    // the factor.
    for (const refhost::JournalEntry& entry : probe.model().journal().entries()) {
      if (entry.call.starts_with("VariableType.")) last_type_call = entry.call;
    }
    EXPECT_EQ(last_type_call, "VariableType.ScalingFactor") << name;
    EXPECT_EQ(ParameterProbe::Type(*variable).scaling_factor->ToNumber(), 0.00027778) << name;
  }
  // Every other number keeps the factor 1.
  EXPECT_EQ(ParameterProbe::Type(*probe.Compute("TOTSUM1")).scaling_factor->ToNumber(), 1);
}

// Unlike the other floats, whose display and edit formats are equal per the records test, this
// counter has the display format "7.0f" with the edit format "%G", and it has neither a minimum
// nor a maximum.
TEST(ParameterTypes, AccessCodeCounterKeepsTheDefaultEditFormatAndHasNoRange) {
  ParameterProbe probe;
  const auto variable = probe.Compute("HMIACCESSCODECOUNTER");
  const auto& type = ParameterProbe::Type(*variable);
  EXPECT_EQ(type.display_format, "7.0f");
  EXPECT_EQ(type.edit_format, "%G");
  EXPECT_FALSE(type.min_value.has_value());
  EXPECT_FALSE(type.max_value.has_value());
}

struct DensityCase {
  double density;
  const char* handling;
};

// Names each case by its density value in test output.
void PrintTo(const DensityCase& c, std::ostream* out) {
  *out << "MEASVARDENSITY=" << c.density;
}

class DensitySetValueTest : public ::testing::TestWithParam<DensityCase> {};

// The range is 0.9 to 1.1 times the measured density, passed as computed even where the minimum
// exceeds the maximum; the set value is writable only while the density is positive, at any lock.
TEST_P(DensitySetValueTest, TakesItsRangeAndHandlingFromTheMeasuredDensity) {
  const DensityCase& c = GetParam();
  ParameterProbe probe;
  // The lock is held at 0, so any "rw" here comes from the density rule alone.
  probe.Set({{"MEASVARDENSITY", c.density}, {"HMISTATELOCKING", 0}});
  const auto variable = probe.Compute("PROCPARADENSITYSETVAL");
  const auto& type = ParameterProbe::Type(*variable);
  ASSERT_TRUE(type.min_value && type.max_value);
  EXPECT_EQ(type.min_value->ToNumber(), 0.9 * c.density);
  EXPECT_EQ(type.max_value->ToNumber(), 1.1 * c.density);
  EXPECT_EQ(ParameterProbe::Handling(*variable), c.handling);
  // The set value stays valid at every density, including zero and negative ones.
  EXPECT_TRUE(variable->valid);
}

// Traced: 998.2 gives 898.38 to 1098.02 and "rw". 0 gives 0 to 0 and "r". -10 gives a minimum of
// -9 above a maximum of -11, and the handling is "r". 1e-9 is positive however small, so the
// handling is "rw".
INSTANTIATE_TEST_SUITE_P(Densities, DensitySetValueTest,
                         ::testing::Values(DensityCase{998.2, "rw"}, DensityCase{0, "r"},
                                           DensityCase{-10, "r"}, DensityCase{1e-9, "rw"}));

// Counts the ItemReference.SetReference calls whose first argument names MEASVARDENSITY, to show
// that the density is looked up again for the handling and for each bound instead of being read
// once.
TEST(ParameterTypes, DensitySetValueReadsTheDensityAfreshForEachBound) {
  ParameterProbe probe;
  probe.Set({{"MEASVARDENSITY", 1000}});
  probe.model().journal().Enable();
  probe.Compute("PROCPARADENSITYSETVAL");
  int reads = 0;
  for (const refhost::JournalEntry& entry : probe.model().journal().entries()) {
    // Each entry adds 1 only when it is a SetReference call and its first argument is the text
    // "MEASVARDENSITY".
    reads += entry.call == "ItemReference.SetReference" &&
             std::get<host::Variant>(entry.args[0]).AsText() == "MEASVARDENSITY";
  }
  // Once for the handling, once for each bound.
  EXPECT_EQ(reads, 3);
}

}  // namespace
