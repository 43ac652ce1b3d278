// The variable engine: the host calls of a definition routine in their order, for each kind of
// type record and each step, as our host's journal records them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/variable_probe.h"
#include "variables/validity_rules.h"

namespace {

using host::TypeCode;
using host::Variant;
using testing_support::Sequence;
using testing_support::VariableProbe;
using namespace variables;

// Journal lines for clearing the class flags: a fetch of the flags object, then Flag(i, false) for
// each i from 0 to 12, fourteen lines in all.
std::vector<std::string> ClearedClassFlags() {
  std::vector<std::string> lines{"Variable.ClassFlags() -> #"};
  for (int i = 0; i < 13; ++i) lines.push_back("ClassFlags.Flag(" + std::to_string(i) + ", false)");
  return lines;
}

// A floating-point parameter with every step it can have.
constexpr VariableRecord kOperatingHours{
    .name = "TEST_FLOAT",
    .label = "|en|OPERATION HOURS",
    .classes = {variables::kDeviceParameter, variables::kDynamic},
    .handling = HandlingRule::Unlocked,
    .unit = ByRule(UnitRule::MassFlow),
    .validity = ValidWhen(validity::kTotalizer1Assigned),
    .post_edit_actions = {"rd_TEST", "send_TEST"},
    .type = {.code = TypeCode::Float,
             .display_format = "7.2f",
             .edit_format = "7.2f",
             .min = 0,
             .max = 1e21,
             .scaling_factor = 0.00027778},
};

// HMISTATELOCKING 1 makes the Unlocked rule writable, so Handling(0, true) follows its read;
// SYSUNITMASSFLOW 6 turns the empty constant unit into kg/h; the two class constants appear as
// flags 2 and 9 after the clearing.
TEST(VariableEngine, FillsAFloatingPointParameterStepByStep) {
  VariableProbe probe;
  probe.Set({{"TOTASSIGN1", 1}, {"HMISTATELOCKING", 1}, {"SYSUNITMASSFLOW", 6}});
  auto variable = probe.model().classes().Make<refhost::RefVariable>();
  probe.Record();
  // The float step makes a new type record, writes the defaults (code 0, scaling 1, %G formats, no
  // arithmetic) and then overwrites formats, range and scaling with the record's own values.
  probe.Attributes(kOperatingHours, *variable);
  EXPECT_EQ(probe.Lines(),
            Sequence({
                {"Variable.Valid(true)"},
                VariableProbe::Read("TOTASSIGN1"),
                {"Variable.Valid(true)"},
                ClearedClassFlags(),
                {"ClassFlags.Flag(2, true)", "ClassFlags.Flag(9, true)",
                 "Variable.Label(\"|en|OPERATION HOURS\")", "Variable.Handling(0, false)",
                 "Variable.Handling(1, false)", "Variable.Handling(1, true)"},
                VariableProbe::Read("HMISTATELOCKING"),
                {"Variable.Handling(0, true)", "Variable.ConstantUnit(\"\")"},
                VariableProbe::Read("SYSUNITMASSFLOW"),
                {"Variable.ConstantUnit(\"|en|kg/h\")",
                 "HostClasses.NewReferenceList() -> #",
                 "HostClasses.NewItemReference() -> #",
                 "ItemReference.SetReference(\"rd_TEST\", 4)",
                 "ReferenceList.Add(#, 1, 0)",
                 "HostClasses.NewItemReference() -> #",
                 "ItemReference.SetReference(\"send_TEST\", 4)",
                 "ReferenceList.Add(#, 1, 0)",
                 "Variable.PostEditActions(#)",
                 "HostClasses.NewVariableType() -> #",
                 "Variable.SetTypeRecord(#)",
                 "Variable.TypeRecord() -> #",
                 "VariableType.TypeCode(0)",
                 "VariableType.ScalingFactor(1)",
                 "VariableType.DisplayFormat(\"%G\")",
                 "VariableType.EditFormat(\"%G\")",
                 "VariableType.ArithmeticOption(false)",
                 "VariableType.DisplayFormat(\"7.2f\")",
                 "VariableType.EditFormat(\"7.2f\")",
                 "VariableType.MinValue(0, 0)",
                 "VariableType.MaxValue(0, 1e+21)",
                 "VariableType.ScalingFactor(0.00027778)"},
            }));
  // The list holds the methods in the reverse order of the calls.
  const auto& actions = dynamic_cast<refhost::RefReferenceList&>(*variable->post_edit_actions);
  ASSERT_EQ(actions.entries.size(), 2u);
  EXPECT_EQ(refhost::NameOf(actions.entries[0].reference), "send_TEST");
}

// Each call on a float replaces the type record with a new object; the contents are written the
// same, and the scaling reads 0.00027778 rather than the default 1.
TEST(VariableEngine, GivesAFloatANewTypeRecordOnEveryCallWithTheSameContents) {
  VariableProbe probe;
  auto variable = probe.Attributes(kOperatingHours);
  const auto first = variable->type_record;
  probe.Attributes(kOperatingHours, *variable);
  ASSERT_NE(variable->type_record, first);
  const auto& before = dynamic_cast<refhost::RefVariableType&>(*first);
  const auto& after = VariableProbe::Type(*variable);
  EXPECT_EQ(after.display_format, before.display_format);
  EXPECT_EQ(after.edit_format, before.edit_format);
  EXPECT_EQ(after.min_value, before.min_value);
  EXPECT_EQ(after.max_value, before.max_value);
  EXPECT_EQ(after.scaling_factor, Variant::Double(0.00027778));
}

// The one parameter that sets its action lists before its handling.
constexpr Condition kSymmetric = Eq("is_FreqSymmetry", 1);
// Entry 1 is added only while is_FreqSymmetry equals 1.
constexpr EnumEntry kModeEntries[] = {
    {0, "|en|STANDARD"},
    {1, "|en|SYMMETRY", "", &kSymmetric},
};
// With kActionsBeforeHandlingSteps the pre-edit action list is set before the handling, as the
// trace below shows.
constexpr VariableRecord kFrequencyMode{
    .name = "TEST_ENUM",
    .steps = kActionsBeforeHandlingSteps,
    .label = "|en|FREQUENCY",
    .classes = {variables::kDeviceParameter},
    .handling = HandlingRule::Read,
    .pre_edit_actions = {"IsFreqSymmetry"},
    .type = {.code = TypeCode::Enumerated, .size = 1, .limit = 1, .entries = kModeEntries},
};

// The trace has no NewVariableType or SetTypeRecord: an enumeration writes into the record the
// variable already has, which the last check confirms. Entry 0 is added before is_FreqSymmetry is
// read; the read gives 0, so entry 1 is never added. With no validity given the trace still opens
// with Valid(true).
TEST(VariableEngine, FillsAnEnumerationInTheRecordItHas) {
  VariableProbe probe;
  probe.Set({{"is_FreqSymmetry", 0}});
  auto variable = probe.model().classes().Make<refhost::RefVariable>();
  const auto own = variable->type_record;
  probe.Record();
  probe.Attributes(kFrequencyMode, *variable);
  EXPECT_EQ(probe.Lines(),
            Sequence({
                {"Variable.Valid(true)"},
                ClearedClassFlags(),
                {"ClassFlags.Flag(2, true)", "Variable.Label(\"|en|FREQUENCY\")",
                 "HostClasses.NewReferenceList() -> #", "HostClasses.NewItemReference() -> #",
                 "ItemReference.SetReference(\"IsFreqSymmetry\", 4)", "ReferenceList.Add(#, 1, 0)",
                 "Variable.PreEditActions(#)", "Variable.Handling(0, false)",
                 "Variable.Handling(1, false)", "Variable.Handling(1, true)",
                 "Variable.TypeRecord() -> #", "VariableType.TypeCode(4)", "VariableType.Size(1)",
                 "VariableType.EnumLimit(1)", "HostClasses.NewEnumValue() -> #",
                 "EnumValue.EntryValue(0)", "EnumValue.EntryDescription(\"|en|STANDARD\")",
                 "EnumValue.EntryHelp(\"\")", "VariableType.AddEnumValue(0, #)"},
                VariableProbe::Read("is_FreqSymmetry"),
            }));
  EXPECT_EQ(variable->type_record, own);
}

// With is_FreqSymmetry unset only entry 0 is added; after it is set to 1, a new Attributes call
// adds entry 1 too.
TEST(VariableEngine, AddsAConditionalEntryOnlyWhileItsConditionHolds) {
  VariableProbe probe;
  auto variable = probe.Attributes(kFrequencyMode);
  EXPECT_EQ(VariableProbe::Type(*variable).entries.size(), 1u);

  probe.Set({{"is_FreqSymmetry", 1}});
  variable = probe.Attributes(kFrequencyMode);
  const auto& entries = VariableProbe::Type(*variable).entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].first, 1);
  EXPECT_EQ(dynamic_cast<refhost::RefEnumValue&>(*entries[1].second).description, "|en|SYMMETRY");
}

// Entries are taken in the record's order; a failed condition does not stop the ones after it.
constexpr Condition kLanguageGroup1 = Eq("VERSIONINFOAMPLANGUAGEGROUP", 1);
constexpr Condition kLanguageGroup2 = Eq("VERSIONINFOAMPLANGUAGEGROUP", 2);
constexpr Condition kGroup2WithGraphicDisplay =
    Eq("VERSIONINFOAMPLANGUAGEGROUP", 2) && Eq("HMIDISPLAYTYPE", 4);
// Values are kept in this order, not sorted, so 13 lands between 15 and 7 when all hold.
constexpr EnumEntry kLanguageEntries[] = {
    {0, "|en|ENGLISH"},
    {1, "|en|DEUTSCH", "", &kLanguageGroup1},
    {15, "|en|CZECH", "", &kLanguageGroup2},
    {13, "|en|POLISH", "", &kGroup2WithGraphicDisplay},
    {7, "|en|NORSK", "", &kLanguageGroup2},
};
constexpr VariableRecord kLanguage{
    .name = "TEST_LANGUAGE",
    .classes = {variables::kDeviceParameter},
    .type = {.code = TypeCode::Enumerated, .size = 1, .limit = 46, .entries = kLanguageEntries},
};

// Group 0 keeps only 0; group 1 adds 1; group 2 with display 3 keeps 0, 15 and 7, since 13 also
// needs display 4; group 2 with display 4 gives 0, 15, 13, 7.
TEST(VariableEngine, EvaluatesEachConditionalEntryOnItsOwn) {
  struct Case {
    double group;
    double display;
    std::vector<std::int32_t> values;
  };
  for (const Case& c :
       {Case{0, 4, {0}}, Case{1, 4, {0, 1}}, Case{2, 3, {0, 15, 7}}, Case{2, 4, {0, 15, 13, 7}}}) {
    VariableProbe probe;
    probe.Set({{"VERSIONINFOAMPLANGUAGEGROUP", c.group}, {"HMIDISPLAYTYPE", c.display}});
    auto variable = probe.Attributes(kLanguage);
    std::vector<std::int32_t> values;
    for (const auto& entry : VariableProbe::Type(*variable).entries) values.push_back(entry.first);
    EXPECT_EQ(values, c.values) << "group " << c.group << ", display " << c.display;
  }
}

// The type step of the other kinds (only the calls, in order).
constexpr BitEntry kBits[] = {
    {128, "|en|COM HW-ROM/RAM", {0}},
    {4, "|en|ANALOG OUT", {}, {{.kind = 2, .fixed = false, .bad = true}}},
};
constexpr VariableRecord kIntegerRecord{
    .name = "TEST_INTEGER", .steps = "T", .type = {.code = TypeCode::Integer, .size = 1}};
constexpr VariableRecord kUnsignedRecord{
    .name = "TEST_UNSIGNED",
    .steps = "T",
    .type = {.code = TypeCode::Unsigned, .size = 3, .edit_format = "8u", .max = 16777215}};
constexpr VariableRecord kStringRecord{
    .name = "TEST_STRING", .steps = "T", .type = {.code = TypeCode::PackedAscii, .size = 32}};
constexpr VariableRecord kBitRecord{
    .name = "TEST_BITS",
    .steps = "T",
    .type = {.code = TypeCode::BitEnumerated, .size = 1, .limit = 128, .bits = kBits}};

TEST(VariableEngine, WritesEachKindOfTypeRecordInItsOrder) {
  struct Case {
    const VariableRecord* record;
    std::vector<std::string> lines;
  };
  // Integer gets a new type record, then code 2, size 1 and the defaults; Unsigned writes into its
  // existing record, the defaults, a max of 16777215 shown in six digits as 1.67772e+07, then "8u"
  // over the default edit format; PackedAscii writes only code and size; each bit gets a new
  // value, a status-classes object with an output list, its flags and outputs, then joins the type
  // under its value.
  const Case cases[] = {
      {&kIntegerRecord,
       {"HostClasses.NewVariableType() -> #", "Variable.SetTypeRecord(#)",
        "Variable.TypeRecord() -> #", "VariableType.TypeCode(2)", "VariableType.Size(1)",
        "VariableType.ScalingFactor(1)", "VariableType.DisplayFormat(\"%G\")",
        "VariableType.EditFormat(\"%G\")", "VariableType.ArithmeticOption(false)"}},
      {&kUnsignedRecord,
       {"Variable.TypeRecord() -> #", "VariableType.TypeCode(3)", "VariableType.Size(3)",
        "VariableType.ScalingFactor(1)", "VariableType.DisplayFormat(\"%G\")",
        "VariableType.EditFormat(\"%G\")", "VariableType.ArithmeticOption(false)",
        "VariableType.MaxValue(0, 1.67772e+07)", "VariableType.EditFormat(\"8u\")"}},
      {&kStringRecord,
       {"Variable.TypeRecord() -> #", "VariableType.TypeCode(8)", "VariableType.Size(32)"}},
      {&kBitRecord,
       {"Variable.TypeRecord() -> #",
        "VariableType.TypeCode(5)",
        "VariableType.Size(1)",
        "VariableType.HighestBit(128)",
        "HostClasses.NewBitEnumValue() -> #",
        "BitEnumValue.EntryValue(128)",
        "BitEnumValue.EntryDescription(\"|en|COM HW-ROM/RAM\")",
        "BitEnumValue.EntryHelp(\"\")",
        "BitEnumValue.Action(null)",
        "BitEnumValue.ClassFlags(null)",
        "HostClasses.NewStatusClasses() -> #",
        "BitEnumValue.StatusClasses(#)",
        "BitEnumValue.StatusClasses() -> #",
        "HostClasses.NewOutputStatusList() -> #",
        "StatusClasses.OutputStatuses(#)",
        "StatusClasses.Flag(0, true)",
        "VariableType.AddBitEnumValue(128, #)",
        "HostClasses.NewBitEnumValue() -> #",
        "BitEnumValue.EntryValue(4)",
        "BitEnumValue.EntryDescription(\"|en|ANALOG OUT\")",
        "BitEnumValue.EntryHelp(\"\")",
        "BitEnumValue.Action(null)",
        "BitEnumValue.ClassFlags(null)",
        "HostClasses.NewStatusClasses() -> #",
        "BitEnumValue.StatusClasses(#)",
        "BitEnumValue.StatusClasses() -> #",
        "HostClasses.NewOutputStatusList() -> #",
        "StatusClasses.OutputStatuses(#)",
        "StatusClasses.OutputStatuses() -> #",
        "HostClasses.NewOutputStatus() -> #",
        "OutputStatus.OutputKind(2)",
        "OutputStatus.Flag(0, false)",
        "OutputStatus.Flag(1, true)",
        "OutputStatusList.Add(#)",
        "VariableType.AddBitEnumValue(4, #)"}},
  };
  // A fresh probe per case keeps each trace apart.
  for (const Case& c : cases) {
    VariableProbe probe;
    auto variable = probe.model().classes().Make<refhost::RefVariable>();
    probe.Record();
    probe.Attributes(*c.record, *variable);
    EXPECT_EQ(probe.Lines(), c.lines) << c.record->name;
  }
}

// Times scales the current MEASVARDENSITY value when the type is written: density 2 gives 1.8 and
// 2.2, 0 gives 0 for both, and -1 gives -0.9 and -1.1.
TEST(VariableEngine, WritesARangeScaledByAnotherValueFromItsCurrentValue) {
  constexpr VariableRecord kDensitySetValue{
      .name = "TEST_DENSITY",
      .steps = "T",
      .type = {.code = TypeCode::Float,
               .display_format = "7.4f",
               .min = variables::Times(0.9, "MEASVARDENSITY"),
               .max = variables::Times(1.1, "MEASVARDENSITY")}};
  struct Case {
    double density, min, max;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{2, 0.9 * 2, 1.1 * 2}, Case{-1, -0.9, -1.1}}) {
    VariableProbe probe;
    probe.Set({{"MEASVARDENSITY", c.density}});
    auto variable = probe.Attributes(kDensitySetValue);
    const auto& type = VariableProbe::Type(*variable);
    EXPECT_EQ(type.min_value, Variant::Double(c.min)) << c.density;
    EXPECT_EQ(type.max_value, Variant::Double(c.max)) << c.density;
    EXPECT_EQ(type.display_format, "7.4f");
  }
}

TEST(VariableEngine, SkipsTheStepsWhoseDataTheRecordLacks) {
  // Every step letter is given but the record carries no data for them, so each step writes
  // nothing; the flag check shows even the class-flag clearing is skipped.
  constexpr VariableRecord kBare{.name = "TEST_BARE", .steps = "HLUEXT", .type = {}};
  VariableProbe probe;
  auto variable = probe.Attributes(kBare);
  EXPECT_FALSE(variable->label);
  EXPECT_FALSE(variable->help);
  EXPECT_FALSE(variable->constant_unit);
  EXPECT_FALSE(variable->pre_edit_actions);
  EXPECT_FALSE(variable->post_edit_actions);
  EXPECT_FALSE(variable->post_read_actions);
  EXPECT_FALSE(variable->handling.touched());
  EXPECT_FALSE(variable->class_flags->flags.touched());
}

// Handling by rule and access state (HMISTATELOCKING 0 locked, 1 customer, 2 service,
// 3 administrator).
TEST(VariableEngine, SetsTheHandlingOfEachRuleInEachAccessState) {
  // write is indexed by HMISTATELOCKING: Unlocked is writable from state 1 up, Service from 2,
  // Administrator only at 3, and Write is never readable.
  struct Case {
    HandlingRule rule;
    bool read;
    bool write[4];  // by access state
  };
  const Case cases[] = {
      {HandlingRule::Read, true, {false, false, false, false}},
      {HandlingRule::ReadWrite, true, {true, true, true, true}},
      {HandlingRule::Write, false, {true, true, true, true}},
      {HandlingRule::Unlocked, true, {false, true, true, true}},
      {HandlingRule::Service, true, {false, false, true, true}},
      {HandlingRule::Administrator, true, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    for (int state = 0; state < 4; ++state) {
      VariableProbe probe;
      probe.Set({{"HMISTATELOCKING", state}});
      const VariableRecord record{.name = "TEST", .steps = "A", .handling = c.rule};
      auto variable = probe.Attributes(record);
      // The message names rule and state so a failing one of the 24 combinations is identified.
      const auto where =
          "rule " + std::to_string(static_cast<int>(c.rule)) + ", state " + std::to_string(state);
      EXPECT_EQ(variable->handling.Get(1), c.read) << where;
      EXPECT_EQ(variable->handling.Get(0), c.write[state]) << where;
    }
  }
}

// Density is writable only while the density exceeds 0 (0.5 yes, 0 and -2 no). HeaderStatus with
// last status 1 gives read and write; with 0 it gives read-only when header_state is 1 and
// write-only when it is 0.
TEST(VariableEngine, SetsConditionalHandlingFromOtherValues) {
  struct Case {
    HandlingRule rule;
    std::vector<std::pair<std::string_view, double>> values;
    bool read, write;
  };
  const Case cases[] = {
      {HandlingRule::Density, {{"MEASVARDENSITY", 0.5}}, true, true},
      {HandlingRule::Density, {{"MEASVARDENSITY", 0}}, true, false},
      {HandlingRule::Density, {{"MEASVARDENSITY", -2}}, true, false},
      {HandlingRule::HeaderStatus, {{"__ZAV__LASTCOMMUNICATIONSTATUS", 1}}, true, true},
      {HandlingRule::HeaderStatus,
       {{"__ZAV__LASTCOMMUNICATIONSTATUS", 0}, {"header_state", 1}},
       true,
       false},
      {HandlingRule::HeaderStatus,
       {{"__ZAV__LASTCOMMUNICATIONSTATUS", 0}, {"header_state", 0}},
       false,
       true},
  };
  for (const Case& c : cases) {
    VariableProbe probe;
    for (const auto& [name, value] : c.values) probe.Set({{name, value}});
    const VariableRecord record{.name = "TEST", .steps = "A", .handling = c.rule};
    auto variable = probe.Attributes(record);
    EXPECT_EQ(variable->handling.Get(1), c.read) << static_cast<int>(c.rule);
    EXPECT_EQ(variable->handling.Get(0), c.write) << static_cast<int>(c.rule);
  }
}

}  // namespace
