// Validity: the validity routine and the validity step of a definition routine, for each shape a
// rule takes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/variable_probe.h"
#include "variables/validity_rules.h"

namespace {

using testing_support::Sequence;
using testing_support::VariableProbe;
using namespace variables;

// One case: a label printed for the parameter, the rule under test, the values set before it runs,
// and the validity expected.
struct ValidityCase {
  const char* what;
  const Condition* rule;
  std::vector<std::pair<std::string_view, double>> values;
  bool valid;
};

// GoogleTest calls PrintTo to show a parameter, so a failing case is named by its label instead of
// its bytes.
void PrintTo(const ValidityCase& c, std::ostream* out) {
  *out << c.what;
}

class ValidityRuleTest : public ::testing::TestWithParam<ValidityCase> {};

// The routine and the V step at the head of the attributes agree, from either preset.
TEST_P(ValidityRuleTest, ValidExactlyWhenTheRuleHolds) {
  const ValidityCase& c = GetParam();
  VariableProbe probe;
  for (const auto& [name, value] : c.values) probe.Set({{name, value}});
  // The record has only the validity step, so Attributes exercises that step and nothing else.
  const VariableRecord record{.name = "TEST", .steps = "V", .validity = ValidWhen(*c.rule)};
  // Both presets are tried on fresh variables through both paths; a rule that left the preset
  // standing would fail for one of the two presets.
  for (const bool preset : {false, true}) {
    auto variable = probe.model().classes().Make<refhost::RefVariable>();
    variable->valid = preset;
    probe.Validity(record, *variable);
    EXPECT_EQ(variable->valid, c.valid) << "validity routine";
    variable->valid = preset;
    probe.Attributes(record, *variable);
    EXPECT_EQ(variable->valid, c.valid) << "validity step";
  }
}

// Cases without their operand show how an unset value compares: the totalizer rule is false and
// the equal-to-0 rule true. The range cases hit 6, 7, 85 and 86, so the range includes both 7 and
// 85.
const ValidityCase kCases[] = {
    {"single comparison, operand empty", &validity::kTotalizer1Assigned, {}, false},
    {"single comparison", &validity::kTotalizer1Assigned, {{"TOTASSIGN1", 2}}, true},
    {"equal to 0 with operand empty", &validity::kDiameterInMillimetres, {}, true},
    {"administrator access in service",
     &validity::kAdministratorAccess,
     {{"HMISTATELOCKING", 2}},
     false},
    {"unlocked in customer access", &validity::kUnlocked, {{"HMISTATELOCKING", 1}}, true},
    {"unlocked when locked", &validity::kUnlocked, {{"HMISTATELOCKING", 0}}, false},
    {"or, second term", &validity::kServiceOrAdministratorAccess, {{"HMISTATELOCKING", 3}}, true},
    {"or, neither term", &validity::kServiceOrAdministratorAccess, {{"HMISTATELOCKING", 1}}, false},
    {"or over two variables",
     &validity::kVolumeFlowShown,
     {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}},
     true},
    {"and of or",
     &validity::kGasModeService,
     {{"HMISTATELOCKING", 3}, {"SERVICECORIOLISGASMODE", 2}},
     true},
    {"and of or, and fails",
     &validity::kGasModeService,
     {{"HMISTATELOCKING", 3}, {"SERVICECORIOLISGASMODE", 1}},
     false},
    {"range, below", &validity::kCurrentOutputScaled, {{"CURROUTPASSIGN", 6}}, false},
    {"range, lower bound", &validity::kCurrentOutputScaled, {{"CURROUTPASSIGN", 7}}, true},
    {"range, upper bound", &validity::kCurrentOutputScaled, {{"CURROUTPASSIGN", 85}}, true},
    {"range, above", &validity::kCurrentOutputScaled, {{"CURROUTPASSIGN", 86}}, false},
    {"hardware block missing",
     &validity::kFrequencyOutputAssigned,
     {{"HWBLOCKTABLEENTRY2", 0}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 2}},
     false},
    {"hardware block fitted",
     &validity::kFrequencyOutputAssigned,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 2}},
     true},
    {"hardware block fitted, later term fails",
     &validity::kPulseSimulationAvailable,
     {{"HWBLOCKTABLEENTRY2", 68},
      {"VERSIONINFOIOSWREV", 3},
      {"PULSEOUTPASSIGN", 1},
      {"PULSEFREQOUTPOPERATIONMODE", 0}},
     false},
    {"display format, first line", &validity::kNumberShownOnDisplay, {{"HMIASSIGNLINE", 5}}, true},
    {"display format, neither line",
     &validity::kNumberShownOnDisplay,
     {{"HMIASSIGNLINE", 6}, {"HMIASSIGNLINE2", 6}},
     false},
    {"display format, cross term",
     &validity::kNumberShownOnDisplay,
     {{"HMIASSIGNLINE", 0}, {"HMIASSIGNLINE2", 50}},
     true},
    {"display format, cross term fails on the first line",
     &validity::kNumberShownOnDisplay,
     {{"HMIASSIGNLINE", 41}, {"HMIASSIGNLINE2", 50}},
     false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ValidityRuleTest, ::testing::ValuesIn(kCases));

// The routine sets true before evaluating and writes the rule's result after; entry 69 is not 68,
// so the rule is false at its first read.
TEST(Validity, SetsTrueFirstAndThenTheRulesResult) {
  VariableProbe probe;
  probe.Set({{"HWBLOCKTABLEENTRY2", 69}});
  const VariableRecord record{.name = "TEST",
                              .validity = ValidWhen(validity::kFrequencyOutputAssigned)};
  auto variable = probe.model().classes().Make<refhost::RefVariable>();
  probe.Record();
  probe.Validity(record, *variable);
  // A missing hardware block ends the rule: nothing after it is read.
  EXPECT_EQ(probe.Lines(), Sequence({{"Variable.Valid(true)"},
                                     VariableProbe::Read("HWBLOCKTABLEENTRY2"),
                                     {"Variable.Valid(false)"}}));
}

TEST(Validity, AlwaysValidSetsTrueAndLeftAloneTouchesNothing) {
  VariableProbe probe;
  auto variable = probe.model().classes().Make<refhost::RefVariable>();
  variable->valid = false;
  probe.Validity(VariableRecord{.name = "TEST", .validity = kAlwaysValid}, *variable);
  EXPECT_TRUE(variable->valid);

  variable->valid = false;
  // Recording starts only after the first part, so the empty journal covers the left-alone cases:
  // neither the validity routine nor a V step makes any call, and the preset false survives.
  probe.Record();
  probe.Validity(VariableRecord{.name = "TEST", .validity = kLeavesValidity}, *variable);
  probe.Attributes(VariableRecord{.name = "TEST", .steps = "V", .validity = kLeavesValidity},
                   *variable);
  EXPECT_FALSE(variable->valid);
  EXPECT_TRUE(probe.Lines().empty());
}

}  // namespace
