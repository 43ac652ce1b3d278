// The device parameter records as a whole: the figures the device description gives for the 307
// parameters, and the rules every record must keep whatever its values.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "variables/catalogue/runs.h"

namespace {

using host::TypeCode;
using variables::HandlingRule;
using variables::Unit;
using variables::Validity;
using variables::VariableRecord;

// Gathers a pointer to each record of the nine runs, in the same run order as the parameter tests
// use, so the record checks see the same 307 records.
std::vector<const VariableRecord*> DeviceParameters() {
  using namespace variables::catalogue;
  std::vector<const VariableRecord*> all;
  for (const auto run :
       {DisplayAccessParameters(), MeasuredValueParameters(), OutputInputParameters(),
        SupervisionParameters(), SystemUnitTotalizerParameters(), VersionInfoParameters(),
        SensorAmplifierServiceParameters(), ProcessFilterParameters(), CurrentOutputParameters()}) {
    for (const VariableRecord& record : run) all.push_back(&record);
  }
  return all;
}

// True when any enumeration entry of the record carries an only_when condition; a record with no
// entries gives false.
bool HasConditionalEntries(const VariableRecord& record) {
  return std::any_of(record.type.entries.begin(), record.type.entries.end(),
                     [](const variables::EnumEntry& entry) { return entry.only_when != nullptr; });
}

// The totals must each add up to 307. Kinds: 177 + 111 + 19. Handlings: 236 + 34 + 26 + 9 + 1 + 1.
// Of these, the 34 records with the Read handling are never writable. The 240 records with a rule
// leave 67 whose validity is of a kind other than Rule and other than Untouched.
TEST(CatalogueRecords, HoldTheKindsHandlingsAndRulesOfTheDeviceDescription) {
  const auto records = DeviceParameters();
  ASSERT_EQ(records.size(), 307u);

  std::map<TypeCode, int> kinds;
  std::map<HandlingRule, int> handlings;
  int with_rule = 0;
  int conditional = 0;
  for (const VariableRecord* record : records) {
    // A missing key in std::map starts at 0, so each type code and handling is counted with no
    // setup.
    ++kinds[record->type.code];
    ++handlings[record->handling];
    with_rule += record->validity.kind == Validity::Kind::Rule;
    conditional += HasConditionalEntries(*record);
  }
  EXPECT_EQ(kinds,
            (std::map<TypeCode, int>{
                {TypeCode::Float, 177}, {TypeCode::Enumerated, 111}, {TypeCode::Ascii, 19}}));
  EXPECT_EQ(handlings, (std::map<HandlingRule, int>{{HandlingRule::Unlocked, 236},
                                                    {HandlingRule::Read, 34},
                                                    {HandlingRule::Administrator, 26},
                                                    {HandlingRule::Service, 9},
                                                    {HandlingRule::ReadWrite, 1},
                                                    {HandlingRule::Density, 1}}));
  EXPECT_EQ(with_rule, 240);
  EXPECT_EQ(conditional, 17);
}

// Checks the rules that each record must keep whatever its values, with the record name traced on
// each failure.
TEST(CatalogueRecords, FollowTheParameterConventions) {
  const std::set<std::string_view> floats_without_unit = {
      "HMIACCESSCODECOUNTER", "MEASVARDISPTESTPOINT", "PULSEOUTPSIMVAL"};
  std::set<std::string_view> names;
  for (const VariableRecord* record : DeviceParameters()) {
    SCOPED_TRACE(std::string(record->name));
    // insert reports false for a name already seen, so a parameter registered twice fails here.
    EXPECT_TRUE(names.insert(record->name).second) << "registered twice";
    EXPECT_TRUE(record->label.starts_with('|'));
    EXPECT_TRUE(record->help.empty());
    // Every validity is written: either true or the rule's result.
    EXPECT_NE(record->validity.kind, Validity::Kind::Untouched);
    // A rule pointer must be present exactly when the kind is Rule, so a rule can never be set and
    // then ignored.
    EXPECT_EQ(record->validity.kind == Validity::Kind::Rule, record->validity.rule != nullptr);

    const bool io_revision = record->name == "VERSIONINFOIOSWREV";
    ASSERT_FALSE(record->classes.empty());
    // VERSIONINFOIOSWREV is the one record whose first class is 8.
    EXPECT_EQ(record->classes[0], io_revision ? 8 : 2);

    const bool float_type = record->type.code == TypeCode::Float;
    const bool has_unit = record->unit.kind != Unit::Kind::None;
    // Unit and float type go together, except for the three floats that write no unit, which the
    // parameter test also lists.
    EXPECT_EQ(has_unit, float_type && !floats_without_unit.contains(record->name));
    if (record->unit.kind == Unit::Kind::Text) {
      EXPECT_TRUE(record->unit.text.starts_with("|en|"));
    }

    // Enumerated records have size 1 and at least one entry; entry values must be unique, and
    // descriptions must start with "|en|" and have no help.
    if (record->type.code == TypeCode::Enumerated) {
      EXPECT_EQ(record->type.size, 1);
      ASSERT_FALSE(record->type.entries.empty());
      std::set<std::int32_t> values;
      for (const auto& entry : record->type.entries) {
        EXPECT_TRUE(values.insert(entry.value).second) << entry.value;
        EXPECT_TRUE(entry.description.starts_with("|en|")) << entry.description;
        EXPECT_TRUE(entry.help.empty());
      }
    }
    if (record->type.code == TypeCode::Ascii) {
      EXPECT_TRUE(record->type.size == 16 || record->type.size == 17);
    }
    // Only the density set value has a range without fixed ends, and only the access code
    // counter none at all.
    const bool scaled_range = record->type.min && record->type.min->scaled();
    if (float_type && !scaled_range && record->name != "HMIACCESSCODECOUNTER") {
      ASSERT_TRUE(record->type.min && record->type.max);
      ASSERT_FALSE(record->type.max->scaled());
      // Only the factor fields of the two fixed ends are compared here.
      EXPECT_LE(record->type.min->factor, record->type.max->factor);
      EXPECT_FALSE(record->type.display_format.empty());
      EXPECT_EQ(record->type.display_format, record->type.edit_format);
    }
    // FREQOUTPMEASURINGMODE is the one record with kActionsBeforeHandlingSteps; each other record
    // must use kParameterSteps.
    EXPECT_EQ(record->steps, record->name == "FREQOUTPMEASURINGMODE"
                                 ? variables::kActionsBeforeHandlingSteps
                                 : variables::kParameterSteps);
  }
}

}  // namespace
