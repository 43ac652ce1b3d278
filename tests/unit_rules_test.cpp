// Unit rules: the unit text each rule chooses from the current values, and the states in which it
// chooses none.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/variable_probe.h"
#include "variables/unit_rules.h"

namespace {

using testing_support::VariableProbe;
using namespace variables;

// One unit rule, the values set before it runs, the text it must leave as the variable's constant
// unit, and how many times it writes that text.
struct UnitCase {
  UnitRule rule;
  std::vector<std::pair<std::string_view, double>> values;
  std::string unit;
  int writes;  // ConstantUnit calls: the empty preset, and the chosen text if any
};

// Found by gtest for this parameter type, so a failing case is named by its rule number and values
// rather than by raw bytes.
void PrintTo(const UnitCase& c, std::ostream* out) {
  *out << "rule " << static_cast<int>(c.rule);
  for (const auto& [name, value] : c.values) *out << ", " << name << "=" << value;
}

class UnitRuleTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitRuleTest, WritesTheChosenUnit) {
  const UnitCase& c = GetParam();
  VariableProbe probe;
  // Each pair is set on its own; a name left out keeps whatever the fresh probe has, which for a
  // selector reads as 0.
  for (const auto& [name, value] : c.values) probe.Set({{name, value}});
  // Only the unit part varies between cases; ByRule picks the rule under test.
  const VariableRecord record{.name = "TEST", .steps = "U", .unit = ByRule(c.rule)};
  // The variable is made before Record so that anything its creation journals is cleared away and
  // only the attribute run is counted.
  auto variable = probe.model().classes().Make<refhost::RefVariable>();
  probe.Record();
  probe.Attributes(record, *variable);
  EXPECT_EQ(variable->constant_unit, c.unit);
  int writes = 0;
  // Counts only the journal calls named exactly Variable.ConstantUnit.
  for (const auto& call : probe.model().journal().Calls())
    writes += call == "Variable.ConstantUnit";
  EXPECT_EQ(writes, c.writes);
}

// The write count tells apart two empty results. With 1 write the rule stopped after the empty
// preset, as for mass flow selector 24 (no row), -1 or 2.5. With 2 writes and "" it chose the
// empty text itself, as for the pulse value with the second block entry at 72. " " is a chosen
// single space, not an empty result.
const UnitCase kCases[] = {
    // Base rules.
    {UnitRule::MassFlow, {{"SYSUNITMASSFLOW", 6}}, "|en|kg/h", 2},
    {UnitRule::MassFlow, {{"SYSUNITMASSFLOW", 23}}, "|en|ton/d", 2},
    {UnitRule::MassFlow, {{"SYSUNITMASSFLOW", 24}}, "", 1},  // no such row
    {UnitRule::MassFlow, {{"SYSUNITMASSFLOW", -1}}, "", 1},
    {UnitRule::MassFlow, {{"SYSUNITMASSFLOW", 2.5}}, "", 1},
    {UnitRule::MassFlow, {}, "|en|g/s", 2},  // an empty selector reads as 0
    {UnitRule::VolumeFlow, {{"HMIASSIGNLINE", 3}, {"SYSUNITVOLFLOW", 10}}, "|en|m³/h", 2},
    {UnitRule::VolumeFlow,
     {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}, {"SYSUNITVOLFLOW", 83}},
     "|en|imp.bbl/d PETR.",
     2},
    {UnitRule::VolumeFlow, {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}}, " ", 2},
    {UnitRule::VolumeFlow, {{"HMIASSIGNLINE", 3}, {"SYSUNITVOLFLOW", 84}}, "", 1},
    {UnitRule::CorrectedVolumeFlow,
     {{"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 6}},
     "|en|Nm³/h",
     2},
    {UnitRule::CorrectedVolumeFlow, {{"HMIASSIGNLINE", 3}}, " ", 2},
    {UnitRule::Density, {{"SYSUNITDENSITY", 4}}, "|en|kg/m³", 2},
    {UnitRule::ReferenceDensity,
     {{"HMIASSIGNLINE", 35}, {"SYSUNITSTDDENSITY", 2}},
     "|en|kg/Nm³",
     2},
    {UnitRule::ReferenceDensity, {{"HMIASSIGNLINE", 1}, {"SYSUNITSTDDENSITY", 2}}, " ", 2},
    {UnitRule::Temperature, {{"SYSUNITTEMPERATURE", 2}}, "|en|°F", 2},
    {UnitRule::Temperature, {{"SYSUNITTEMPERATURE", 4}}, "", 1},
    // Totalizers, plain and overflow.
    {UnitRule::Totalizer1, {{"TOTASSIGN1", 1}, {"TOTUNITMASS1", 1}}, "|en|kg", 2},
    {UnitRule::Totalizer1Overflow, {{"TOTASSIGN1", 1}, {"TOTUNITMASS1", 1}}, "|en|E7 kg", 2},
    {UnitRule::Totalizer1, {{"TOTASSIGN1", 2}, {"TOTUNITVOL1", 20}}, "|en|imp.bbl PETROCH.", 2},
    {UnitRule::Totalizer1Overflow, {{"TOTASSIGN1", 3}, {"TOTUNITSTDVOL1", 3}}, "|en|E7 Scf", 2},
    {UnitRule::Totalizer1, {{"TOTASSIGN1", 0}}, "", 1},
    {UnitRule::Totalizer1, {{"TOTASSIGN1", 4}}, "", 1},
    {UnitRule::Totalizer2, {{"TOTASSIGN2", 2}, {"TOTUNITVOL2", 4}}, "|en|l", 2},
    {UnitRule::Totalizer2Overflow, {{"TOTASSIGN2", 1}, {"TOTUNITMASS2", 5}}, "|en|E7 ton", 2},
    {UnitRule::Totalizer2, {{"TOTASSIGN1", 1}, {"TOTASSIGN2", 0}}, "", 1},
    // Pulse value: per pulse, only with the pulse/frequency block fitted.
    {UnitRule::PulseValue,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 5}, {"SYSUNITVOL", 2}},
     "|en|m³/P",
     2},
    {UnitRule::PulseValue,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 2}, {"SYSUNITMASS", 0}},
     "|en|g/P",
     2},
    {UnitRule::PulseValue,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 6}, {"SYSUNITSTDVOL", 1}},
     "|en|Nm³/P",
     2},
    {UnitRule::PulseValue, {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 7}}, "", 1},
    {UnitRule::PulseValue, {{"HWBLOCKTABLEENTRY2", 72}, {"PULSEOUTPASSIGN", 5}}, "", 2},
    // Frequency output: two preconditions, then the assignment.
    {UnitRule::FrequencyOutput, {{"HWBLOCKTABLEENTRY2", 0}}, "", 2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}},
     " ",
     2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 77}},
     "Hz",
     2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 78}},
     "mA",
     2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"FREQOUTPASSIGN", 5},
      {"HMIASSIGNLINE", 1}},
     " ",
     2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"FREQOUTPASSIGN", 9},
      {"SYSUNITTEMPERATURE", 1}},
     "|en|K",
     2},
    {UnitRule::FrequencyOutput,
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 3}},
     "",
     1},
    // Status output: code 6 for the switch-on value only.
    {UnitRule::StatusOutputOn,
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 4}},
     "|en|kg/s",
     2},
    {UnitRule::StatusOutputOff,
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 4}},
     "",
     1},
    {UnitRule::StatusOutputOff,
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 7}, {"SYSUNITMASSFLOW", 4}},
     "|en|kg/s",
     2},
    {UnitRule::StatusOutputOff,
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 16}, {"HMIASSIGNLINE", 35}},
     "|en|g/Scc",
     2},
    {UnitRule::StatusOutputOn, {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 111}}, "mA", 2},
    {UnitRule::StatusOutputOn, {{"HWBLOCKTABLEENTRY3", 76}, {"STATERELOUTPASSIGN", 110}}, "", 2},
    // Simulation and low flow cut-off.
    {UnitRule::Simulation, {{"SUPERVISIONSIMMEASVAR", 4}, {"SYSUNITDENSITY", 0}}, "|en|g/cm³", 2},
    {UnitRule::Simulation, {{"SUPERVISIONSIMMEASVAR", 0}}, "", 1},
    {UnitRule::LowFlowCutOff,
     {{"PROCPARAASSIGNLOWFLOW", 3}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 15}},
     "|en|Scf/d",
     2},
    {UnitRule::LowFlowCutOff, {{"PROCPARAASSIGNLOWFLOW", 4}}, "", 1},
    // Current output: 0 and 11 write the empty text a second time.
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 0}}, "", 2},
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 11}}, "", 2},
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 84}}, "Hz", 2},
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 85}}, "mA", 2},
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 2}, {"SYSUNITMASSFLOW", 10}}, "|en|t/h", 2},
    {UnitRule::CurrentOutput, {{"CURROUTPASSIGN", 1}}, "", 1},
};

// Each entry of kCases becomes its own test under the Rules prefix, printed through PrintTo.
INSTANTIATE_TEST_SUITE_P(Rules, UnitRuleTest, ::testing::ValuesIn(kCases));

// The per-pulse form appends "/P" and the overflow form puts "E7 " after a leading "|en|" marker,
// or at the very start when there is none; the plain form leaves the text unchanged.
TEST(UnitForms, ComposeWithinTheBuffer) {
  // 64 characters is room for every composition below.
  std::array<char, 64> buffer{};
  EXPECT_EQ(ComposeUnit("|en|g", UnitForm::PerPulse, buffer), "|en|g/P");
  EXPECT_EQ(ComposeUnit("|en|US bbl NORM.FL.", UnitForm::Overflow, buffer),
            "|en|E7 US bbl NORM.FL.");
  EXPECT_EQ(ComposeUnit("kg", UnitForm::Overflow, buffer), "E7 kg");
  EXPECT_EQ(ComposeUnit("|en|kg", UnitForm::Plain, buffer), "|en|kg");
  // A text that does not fit stays as it is rather than being cut.
  std::array<char, 7> small{};
  // "|en|kg/P" needs 8 characters and so is not made, while "|en|g/P" needs exactly 7 and is made,
  // so a result may fill the whole buffer.
  EXPECT_EQ(ComposeUnit("|en|kg", UnitForm::PerPulse, small), "|en|kg");
  EXPECT_EQ(ComposeUnit("|en|g", UnitForm::PerPulse, small), "|en|g/P");
}

}  // namespace
