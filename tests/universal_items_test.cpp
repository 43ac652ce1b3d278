// The variables outside the parameter catalogue: the order of their steps, copied and bit
// enumerations, the index variables' value lists, their validity and their help texts; and the
// figures of the whole variable catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/kind_tables.h"
#include "hart/universal_texts.h"
#include "support/variable_probe.h"

namespace {

using host::ItemKind;
using host::TypeCode;
using host::Variant;
using testing_support::VariableProbe;
using variables::Validity;
using variables::VariableRecord;

// Scans the whole variable table and returns the first record whose name matches. A name that is
// not in the table throws std::out_of_range carrying that name, so a misspelt case fails loudly
// instead of reading a missing record. Returning the first match is sound only because the
// catalogue test below requires every name to be unique.
const VariableRecord& RecordOf(std::string_view name) {
  for (const VariableRecord* record : frame::VariableTable().records()) {
    if (record->name == name) return *record;
  }
  throw std::out_of_range(std::string(name));
}

// Collects a type record's values as stored, enumeration entries first and then bit entries,
// without sorting. The tests compare the result as a vector, so they check the order the entries
// were added in as well as the values, e.g. {128, 64, 32, 16, 2, 1} for status byte 12.
std::vector<std::int32_t> Values(const refhost::RefVariableType& type) {
  std::vector<std::int32_t> values;
  for (const auto& entry : type.entries) values.push_back(entry.first);
  for (const auto& bit : type.bits) values.push_back(bit.first);
  return values;
}

// Looks a value up among the enumeration entries, then among the bit entries, and casts the stored
// entry to its concrete class to read the description. The three results stay distinct: an empty
// string is a description set to empty, "?" is a description never set, and "(no entry)" is a
// value the type does not hold. The reference dynamic_cast throws std::bad_cast if an entry has
// another class.
std::string DescriptionOf(const refhost::RefVariableType& type, std::int32_t value) {
  for (const auto& [v, entry] : type.entries) {
    if (v == value) return dynamic_cast<refhost::RefEnumValue&>(*entry).description.value_or("?");
  }
  for (const auto& [v, bit] : type.bits) {
    if (v == value) return dynamic_cast<refhost::RefBitEnumValue&>(*bit).description.value_or("?");
  }
  return "(no entry)";
}

// The nine type counts add up to the 391 records (183 + 3 + 16 + 131 + 28 + 5 + 21 + 3 + 1), and
// so do the three validity counts (78 + 72 + 241), so every record falls into exactly one bucket
// of each map.
TEST(VariableCatalogue, HoldsTheKindsAndValiditiesOfEveryVariable) {
  const auto records = frame::VariableTable().records();
  // ASSERT rather than EXPECT: with a different total the tallies below would only report
  // follow-on mismatches.
  ASSERT_EQ(records.size(), 391u);
  std::map<TypeCode, int> kinds;
  std::map<Validity::Kind, int> validities;
  std::set<std::string_view> names;
  for (const VariableRecord* record : records) {
    // insert reports false for a name already seen, so each duplicate is reported by name;
    // RecordOf depends on names being unique.
    EXPECT_TRUE(names.insert(record->name).second) << record->name;
    ++kinds[record->type.code];
    ++validities[record->validity.kind];
  }
  EXPECT_EQ(kinds, (std::map<TypeCode, int>{{TypeCode::Float, 183},
                                            {TypeCode::Integer, 3},
                                            {TypeCode::Unsigned, 16},
                                            {TypeCode::Enumerated, 131},
                                            {TypeCode::BitEnumerated, 28},
                                            {TypeCode::Index, 5},
                                            {TypeCode::Ascii, 21},
                                            {TypeCode::PackedAscii, 3},
                                            {TypeCode::Date, 1}}));
  EXPECT_EQ(validities, (std::map<Validity::Kind, int>{{Validity::Kind::Untouched, 78},
                                                       {Validity::Kind::Valid, 72},
                                                       {Validity::Kind::Rule, 241}}));
}

// Class flags other than the parameters' 2 and the catalogue's own 9, by the variables that set
// them.
TEST(VariableCatalogue, SetsEachClassFlagOnItsVariables) {
  // Inverts the records' class indices into one set of names per index. operator[] creates an
  // empty set for an index no variable sets, so a check on an unused index compares against an
  // empty set rather than failing to find it.
  std::map<int, std::set<std::string_view>> by_class;
  for (const VariableRecord* record : frame::VariableTable().records()) {
    for (const std::int8_t index : record->classes) by_class[index].insert(record->name);
  }
  EXPECT_EQ(by_class[4], (std::set<std::string_view>{"transfer_function"}));
  EXPECT_EQ(by_class[7],
            (std::set<std::string_view>{"response_code", "comm_status", "device_status",
                                        "manufacturer_id", "device_type", "request_preambles",
                                        "universal_revision", "transmitter_revision",
                                        "device_flags", "device_id", "polling_address"}));
  // Builds the 25 status byte names, 0 to 24 inclusive; RecordOf throws if any is missing. The set
  // keeps the record's own name rather than the temporary std::string, since a string_view into
  // the temporary would dangle after the statement.
  std::set<std::string_view> status_bytes;
  for (int n = 0; n <= 24; ++n) {
    status_bytes.insert(RecordOf("xmtr_specific_status_" + std::to_string(n)).name);
  }
  // Class 8 is the 25 status bytes plus the sixteen named items below, 41 names in all, so it
  // starts as a copy of that set.
  std::set<std::string_view> identification = status_bytes;
  identification.insert({"software_revision", "hardware_revision", "physical_signaling_code", "tag",
                         "message", "descriptor", "date", "write_protect",
                         "private_label_distributor", "final_assembly_number", "LOWERRANGEVALDUMMY",
                         "UPPERRANGEVALDUMMY", "HWBLOCKTABLEENTRY2", "HWBLOCKTABLEENTRY3",
                         "HWBLOCKTABLEENTRY4", "VERSIONINFOIOSWREV"});
  EXPECT_EQ(by_class[8], identification);
  // Class 10 is likewise the 25 status bytes plus three more, 28 names.
  std::set<std::string_view> status = status_bytes;
  status.insert({"response_code", "comm_status", "device_status"});
  EXPECT_EQ(by_class[10], status);
  EXPECT_EQ(by_class[12], (std::set<std::string_view>{"company_identification_code",
                                                      "write_protect_code",
                                                      "flag_assignment",
                                                      "physical_signaling_codes",
                                                      "is_CurrSymmetry",
                                                      "is_FreqSymmetry",
                                                      "is_RelSymmetry",
                                                      "is_PulseAssign",
                                                      "is_FreqAssign",
                                                      "service1",
                                                      "OFFVALUE",
                                                      "varSubIdx",
                                                      "varIdx11",
                                                      "varIdx12",
                                                      "varIdx13",
                                                      "varIdx14",
                                                      "varIdx21",
                                                      "dummy_unit",
                                                      "header_status",
                                                      "header_state",
                                                      "__ZAV__PatchRev",
                                                      "__ZAV__LASTCOMMUNICATIONSTATUS",
                                                      "__ZAV__DynAvailTime",
                                                      "__ZAV__StaticAvailTime",
                                                      "__ZAV__RefreshOnConnect",
                                                      "__ZAV__InterfaceVersion"}));
  // Class 2 is checked by membership only, not as a whole set; the line after checks that one
  // class-8 item stays out of it.
  for (const std::string_view name :
       {"COMMHARTBUSADDRESS", "COMMHARTPROTOCOL", "COMMHARTMANUFACTID", "COMMHARTDEVICEID",
        "ALARMSELECTCODEDUMMY", "flow_percent_range"}) {
    EXPECT_TRUE(by_class[2].contains(name)) << name;
  }
  EXPECT_FALSE(by_class[2].contains("VERSIONINFOIOSWREV"));
}

// The calls each routine makes on its own variable, in order: the step letters at work.
TEST(UniversalItems, FillTheirRecordsInTheirOwnStepOrder) {
  // In these traces the handling step shows as a run of three Handling calls; naming it once lets
  // each case splice it in where its step order puts it.
  const std::vector<std::string> handling = {"Variable.Handling", "Variable.Handling",
                                             "Variable.Handling"};
  // Each case gives its expected calls as runs that are concatenated before the comparison, so the
  // shared handling run can sit between other calls.
  struct Case {
    std::string_view name;
    std::vector<std::vector<std::string>> calls;
  };
  // The same kinds of step come in a different order per variable: comm_status sets Help before
  // ClassFlags, tag sets Help before Label, and header_status writes its three Handling calls
  // inside its only run.
  const Case cases[] = {
      {"company_identification_code", {{"Variable.TypeRecord", "Variable.ClassFlags"}}},
      {"transfer_function",
       {handling,
        {"Variable.Label", "Variable.ClassFlags", "Variable.Help", "Variable.TypeRecord"}}},
      {"flow_percent_range",
       {{"Variable.ClassFlags", "Variable.Label", "Variable.Help", "Variable.ConstantUnit",
         "Variable.SetTypeRecord", "Variable.TypeRecord"}}},
      {"comm_status", {{"Variable.Help", "Variable.ClassFlags", "Variable.TypeRecord"}}},
      {"device_status",
       {{"Variable.Label", "Variable.Help"},
        handling,
        {"Variable.ClassFlags", "Variable.TypeRecord", "Variable.PostReadActions"}}},
      {"tag", {{"Variable.Help", "Variable.Label", "Variable.ClassFlags", "Variable.TypeRecord"}}},
      {"xmtr_specific_status_17",
       {{"Variable.Label", "Variable.ClassFlags"}, handling, {"Variable.TypeRecord"}}},
      {"xmtr_specific_status_20",
       {{"Variable.Label"}, handling, {"Variable.ClassFlags", "Variable.TypeRecord"}}},
      {"service1",
       {{"Variable.Valid", "Variable.Valid", "Variable.ClassFlags"},
        handling,
        {"Variable.SetTypeRecord", "Variable.TypeRecord"}}},
      {"ALARMSELECTCODEDUMMY",
       {{"Variable.Valid", "Variable.ClassFlags", "Variable.Label"},
        handling,
        {"Variable.TypeRecord"}}},
      {"COMMHARTBUSADDRESS",
       {{"Variable.Valid", "Variable.ClassFlags", "Variable.Label"},
        handling,
        {"Variable.ConstantUnit", "Variable.SetTypeRecord", "Variable.TypeRecord"}}},
      {"__ZAV__PatchRev",
       {{"Variable.Label", "Variable.TypeRecord", "Variable.ClassFlags"}, handling}},
      {"header_status",
       {{"Variable.Label", "Variable.ClassFlags", "Variable.TypeRecord", "Variable.Handling",
         "Variable.Handling", "Variable.Handling"}}},
      {"__ZAV__DynAvailTime",
       {{"Variable.Label", "Variable.Help", "Variable.ClassFlags", "Variable.TypeRecord"}}},
      {"HWBLOCKTABLEENTRY2",
       {{"Variable.ClassFlags", "Variable.Label"}, handling, {"Variable.TypeRecord"}}},
      {"varIdx11", {{"Variable.Label", "Variable.ClassFlags", "Variable.TypeRecord"}}},
  };
  for (const Case& c : cases) {
    VariableProbe probe;
    // The variable is made before Record starts the journal, so its creation is not among the
    // calls read back.
    auto variable = probe.model().classes().Make<refhost::RefVariable>();
    probe.Record();
    probe.Attributes(RecordOf(c.name), *variable);
    std::vector<std::string> calls;
    // Only calls aimed at this variable are kept, which drops calls on any other object; calls
    // named Variable.Value are dropped as well, so the comparison covers the attribute calls
    // alone.
    for (const auto& entry : probe.model().journal().entries()) {
      if (entry.target == variable->id() && entry.call != "Variable.Value") {
        calls.push_back(entry.call);
      }
    }
    std::vector<std::string> expected;
    for (const auto& run : c.calls) expected.insert(expected.end(), run.begin(), run.end());
    EXPECT_EQ(calls, expected) << c.name;
  }
}

// Index 0 of the handling flags is the write permission and index 1 the read permission, as the
// engine tests' handling table checks; the polling address is writable but not readable, and its
// type caps it at 15, held as a double.
TEST(UniversalItems, PollingAddressIsWriteOnly) {
  VariableProbe probe;
  auto variable = probe.Attributes(RecordOf("polling_address"));
  EXPECT_EQ(variable->handling.Get(0), true);
  EXPECT_EQ(variable->handling.Get(1), false);
  EXPECT_EQ(VariableProbe::Type(*variable).max_value, Variant::Double(15));
}

// The post-read action list must hold exactly one reference, to the method header_status_update;
// the ASSERT guards the index into entries.
TEST(UniversalItems, DeviceStatusRunsTheHeaderStatusUpdateAfterARead) {
  VariableProbe probe;
  auto variable = probe.Attributes(RecordOf("device_status"));
  const auto& list = dynamic_cast<refhost::RefReferenceList&>(*variable->post_read_actions);
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(refhost::NameOf(list.entries[0].reference), "header_status_update");
  EXPECT_EQ(refhost::KindOf(list.entries[0].reference), ItemKind::Method);
}

// The four lookup variables are computed first so that the copying variables find them filled; the
// test further down skips this and gets empty descriptions.
TEST(UniversalItems, CopyTheirDescriptionsFromTheLookupTables) {
  VariableProbe probe;
  for (const char* table : {"company_identification_code", "write_protect_code", "flag_assignment",
                            "physical_signaling_codes"}) {
    probe.model().Compute(ItemKind::Variable, table);
  }
  auto write_protect = probe.Attributes(RecordOf("write_protect"));
  const auto& protect = VariableProbe::Type(*write_protect);
  // write_protect keeps its own value list (0, 1 and 250 to 253) and copies each description
  // verbatim from the lookup, language tags included.
  EXPECT_EQ(Values(protect), (std::vector<std::int32_t>{0, 1, 250, 251, 252, 253}));
  EXPECT_EQ(DescriptionOf(protect, 1), "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.");
  // Only the description is copied, not the help.
  EXPECT_EQ(dynamic_cast<refhost::RefEnumValue&>(*protect.entries[1].second).help, "");

  auto distributor = probe.Attributes(RecordOf("private_label_distributor"));
  const auto& distributors = VariableProbe::Type(*distributor);
  // 79 entries whose values jump from 74 at position 73 to 100 at position 74, so five entries
  // from 100 up follow the gap.
  ASSERT_EQ(distributors.entries.size(), 79u);
  EXPECT_EQ(distributors.entries[73].first, 74);
  EXPECT_EQ(distributors.entries[74].first, 100);
  EXPECT_EQ(DescriptionOf(distributors, 1), "Manufacturer 0x01");
  EXPECT_EQ(DescriptionOf(distributors, 17), "Varnholt|kt|.b.Varnholt.e.");
  // The test expects 1 and 100 to be described by their hexadecimal form (0x01 and 0x64), 17 by a
  // description of its own, and 253 by the shared special text.
  EXPECT_EQ(DescriptionOf(distributors, 100), "Manufacturer 0x64");
  EXPECT_EQ(DescriptionOf(distributors, 253), hart::texts::kSpecial);

  auto signaling = probe.Attributes(RecordOf("physical_signaling_code"));
  EXPECT_EQ(DescriptionOf(VariableProbe::Type(*signaling), 2), "RS-485|fr|RS 485|kt|.b.RS-485.e.");

  auto flags = probe.Attributes(RecordOf("device_flags"));
  const auto& bits = VariableProbe::Type(*flags);
  // The highest bit equals the largest bit value, 4, and only bits 1, 2 and 4 exist.
  EXPECT_EQ(bits.highest_bit, 4);
  EXPECT_EQ(Values(bits), (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(DescriptionOf(bits, 4),
            "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru "
            "buriltuzi debaisu");
  // Each copied bit has its action, class flags and status classes explicitly set to null (the set
  // flag true, the value empty) and an empty help, so nothing but the description is taken from
  // the lookup.
  for (const auto& [bit, entry] : bits.bits) {
    const auto& value = dynamic_cast<refhost::RefBitEnumValue&>(*entry);
    EXPECT_TRUE(value.action_set && !value.action) << bit;
    EXPECT_TRUE(value.class_flags_set && !value.class_flags) << bit;
    EXPECT_TRUE(value.status_classes_set && !value.status_classes) << bit;
    EXPECT_EQ(value.help, "") << bit;
  }
}

// A lookup entry that is missing, or a lookup variable the Kernel does not find, leaves the
// copied description empty.
TEST(UniversalItems, CopyAnEmptyDescriptionWhereTheLookupHasNone) {
  VariableProbe probe;
  // The lookup table was never filled: it holds no entries.
  auto signaling = probe.Attributes(RecordOf("physical_signaling_code"));
  // The three values still come from the record itself although the lookup holds none. Each copied
  // description is the empty string, not unset, which DescriptionOf would report as "?".
  const auto& type = VariableProbe::Type(*signaling);
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{0, 1, 2}));
  for (const std::int32_t v : {0, 1, 2}) EXPECT_EQ(DescriptionOf(type, v), "");

  static constexpr std::int32_t kValues[] = {3};
  // A record with only the type step, whose copied bit list names a lookup no variable answers to;
  // its one value, 3, still gets an entry, with an empty description.
  constexpr VariableRecord kOrphan{
      .name = "TEST_COPY",
      .steps = "T",
      .type = {.code = TypeCode::BitEnumerated,
               .size = 1,
               .limit = 4,
               .copied = {.lookup = "NO_SUCH_TABLE", .values = kValues, .as_bits = true}}};
  auto orphan = probe.Attributes(kOrphan);
  EXPECT_EQ(DescriptionOf(VariableProbe::Type(*orphan), 3), "");
}

TEST(UniversalItems, StatusBytesListTheirBits) {
  VariableProbe probe;
  // Two different bits of byte 4 carry the same description.
  auto byte4 = probe.Attributes(RecordOf("xmtr_specific_status_4"));
  EXPECT_EQ(DescriptionOf(VariableProbe::Type(*byte4), 32), "|en|COMMUNIC I/O");
  EXPECT_EQ(DescriptionOf(VariableProbe::Type(*byte4), 16), "|en|COMMUNIC I/O");
  auto byte12 = probe.Attributes(RecordOf("xmtr_specific_status_12"));
  // Byte 12 keeps its bits in descending record order, with 8 and 4 absent.
  EXPECT_EQ(Values(VariableProbe::Type(*byte12)),
            (std::vector<std::int32_t>{128, 64, 32, 16, 2, 1}));
  auto byte24 = probe.Attributes(RecordOf("xmtr_specific_status_24"));
  EXPECT_EQ(Values(VariableProbe::Type(*byte24)), (std::vector<std::int32_t>{16, 8, 4, 2, 1}));
  // Byte 24's highest bit equals its largest bit, 16; its label is set and its help left unset.
  EXPECT_EQ(VariableProbe::Type(*byte24).highest_bit, 16);
  EXPECT_EQ(byte24->label, "|en|STATUS 24");
  EXPECT_FALSE(byte24->help);

  auto byte9 = probe.Attributes(RecordOf("xmtr_specific_status_9"));
  // bits[2] is the third stored bit of byte 9; its status classes must set flags 2, 7 and 9 and
  // none of the other thirteen flags from 0 to 15.
  const auto& carrier =
      dynamic_cast<refhost::RefBitEnumValue&>(*VariableProbe::Type(*byte9).bits[2].second);
  const auto& classes = dynamic_cast<refhost::RefStatusClasses&>(*carrier.status_classes);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(classes.flags.IsTrue(i), i == 2 || i == 7 || i == 9) << i;
}

TEST(UniversalItems, DeviceStatusCarriesOutputStatusesOnItsLowestBits) {
  VariableProbe probe;
  auto variable = probe.Attributes(RecordOf("device_status"));
  const auto& type = VariableProbe::Type(*variable);
  // The eight bits are stored ascending, 1 through 128.
  EXPECT_EQ(Values(type), (std::vector<std::int32_t>{1, 2, 4, 8, 16, 32, 64, 128}));
  struct Expected {
    int kind;
    bool fixed, bad;
  };
  // Bits 1, 2, 4 and 8 each carry one output status with a kind and two flags (0 fixed, 1 bad);
  // every other bit carries an output list that is empty.
  const std::map<std::int32_t, Expected> outputs = {
      {1, {0, false, true}}, {2, {0, false, true}}, {4, {2, false, true}}, {8, {2, true, false}}};
  for (const auto& [bit, entry] : type.bits) {
    const auto& value = dynamic_cast<refhost::RefBitEnumValue&>(*entry);
    const auto& status = dynamic_cast<refhost::RefStatusClasses&>(*value.status_classes);
    const auto& list = dynamic_cast<refhost::RefOutputStatusList&>(*status.output_statuses);
    const auto found = outputs.find(bit);
    // ASSERT so that a bit with the wrong count stops before statuses[0] is read.
    ASSERT_EQ(list.statuses.size(), found == outputs.end() ? 0u : 1u) << bit;
    if (found == outputs.end()) continue;
    const auto& output = dynamic_cast<refhost::RefOutputStatus&>(*list.statuses[0]);
    EXPECT_EQ(output.output_kind, found->second.kind) << bit;
    EXPECT_EQ(output.flags.Get(0), found->second.fixed) << bit;
    EXPECT_EQ(output.flags.Get(1), found->second.bad) << bit;
  }
  // bits[6] is value 64 in the ascending list {1, 2, 4, 8, 16, 32, 64, 128}; its status classes
  // must set flags 5 and 15.
  const auto& changed = dynamic_cast<refhost::RefBitEnumValue&>(*type.bits[6].second);
  const auto& classes = dynamic_cast<refhost::RefStatusClasses&>(*changed.status_classes);
  EXPECT_TRUE(classes.flags.IsTrue(5) && classes.flags.IsTrue(15));
}

TEST(AddressingItems, IndexVariablesOfferTheirArraysElementIndicesInListOrder) {
  VariableProbe probe;
  // The two arrays are computed first so that the index variables find them.
  for (const char* array : {"arrVarParams1SubIdx1", "arrVarParams1SubIdx2"}) {
    probe.model().Compute(ItemKind::ItemArray, array);
  }
  auto index11 = probe.Attributes(RecordOf("varIdx11"));
  const auto& type = VariableProbe::Type(*index11);
  EXPECT_EQ(type.type_code, 6);
  EXPECT_EQ(type.size, 2);
  // The type must point at the very array object the model computed, not merely one with the same
  // name.
  EXPECT_EQ(type.indexed_array,
            probe.model().Find<host::ItemArray>(ItemKind::ItemArray, "arrVarParams1SubIdx1"));
  const auto& values = dynamic_cast<refhost::RefIndexValueList&>(*type.index_values).values;
  // The value list holds 228 indices in the array's list order, beginning 617, 618, 619; varIdx12
  // below offers only 2.
  ASSERT_EQ(values.size(), 228u);
  EXPECT_EQ(values[0], Variant::Integer(617));
  EXPECT_EQ(values[1], Variant::Integer(618));
  EXPECT_EQ(values[2], Variant::Integer(619));

  auto index12 = probe.Attributes(RecordOf("varIdx12"));
  EXPECT_EQ(
      dynamic_cast<refhost::RefIndexValueList&>(*VariableProbe::Type(*index12).index_values).values,
      (std::vector<Variant>{Variant::Integer(2)}));
}

// The hardware block entries hold a whole byte (the root menus compare them with 255); the
// sub-index, built from the same one-byte shape, stays signed.
TEST(AddressingItems, HardwareBlockEntriesAreUnsignedBytesAndTheSubIndexSigned) {
  // All four records share the one-byte shape, so formats, scaling, arithmetic option and the
  // absent range are checked alike and only the type code differs; the code is compared as int32
  // because the type record stores it as a plain integer.
  struct Case {
    std::string_view name;
    TypeCode code;
  };
  const Case cases[] = {{"HWBLOCKTABLEENTRY2", TypeCode::Unsigned},
                        {"HWBLOCKTABLEENTRY3", TypeCode::Unsigned},
                        {"HWBLOCKTABLEENTRY4", TypeCode::Unsigned},
                        {"varSubIdx", TypeCode::Integer}};
  for (const Case& c : cases) {
    VariableProbe probe;
    auto variable = probe.Attributes(RecordOf(c.name));
    const auto& type = VariableProbe::Type(*variable);
    EXPECT_EQ(type.type_code, static_cast<std::int32_t>(c.code)) << c.name;
    EXPECT_EQ(type.size, 1) << c.name;
    EXPECT_EQ(type.display_format, "%G") << c.name;
    EXPECT_EQ(type.edit_format, "%G") << c.name;
    EXPECT_EQ(type.scaling_factor, Variant::Integer(1)) << c.name;
    EXPECT_EQ(type.arithmetic_option, false) << c.name;
    EXPECT_FALSE(type.min_value) << c.name;
    EXPECT_FALSE(type.max_value) << c.name;
  }
}

// An index whose array is not found leaves the indexed array empty but still gets a value list,
// and that list is empty.
TEST(AddressingItems, AnIndexOverAMissingArrayOffersNoValues) {
  constexpr VariableRecord kLost{
      .name = "TEST_INDEX",
      .steps = "T",
      .type = {.code = TypeCode::Index, .size = 2, .indexed_array = "noSuchArray"}};
  VariableProbe probe;
  auto variable = probe.Attributes(kLost);
  const auto& type = VariableProbe::Type(*variable);
  EXPECT_FALSE(type.indexed_array);
  EXPECT_TRUE(dynamic_cast<refhost::RefIndexValueList&>(*type.index_values).values.empty());
}

// Validity through the host's request: the items without a validity step leave it alone.
TEST(UniversalItems, ValidityFollowsTheirRules) {
  struct Case {
    std::string_view name;
    std::vector<std::pair<std::string_view, double>> values;
    bool valid;  // from a preset of false
  };
  // service1 is valid only for hardware block entry 68 together with operation mode 0; changing
  // either value makes it invalid.
  const Case cases[] = {
      {"service1", {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}}, true},
      {"service1", {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}}, false},
      {"service1", {{"HWBLOCKTABLEENTRY2", 72}, {"PULSEFREQOUTPOPERATIONMODE", 0}}, false},
      {"ALARMSELECTCODEDUMMY", {}, true},
      {"COMMHARTDEVICEID", {}, true},
      {"HWBLOCKTABLEENTRY2", {}, false},
      {"device_status", {}, false},
      {"varIdx11", {}, false},
      {"__ZAV__InterfaceVersion", {}, false},
  };
  for (const Case& c : cases) {
    VariableProbe probe;
    // Values are set one pair per call before the variable is fetched from the model.
    for (const auto& [name, value] : c.values) probe.Set({{name, value}});
    auto variable = probe.model().Variable(c.name);
    // The preset false means a true result can only come from the routine itself.
    variable->valid = false;
    host::ObjectPtr obj = variable;
    EXPECT_EQ(probe.fixture.component.ComputeVarValidity(probe.model().kernel(), probe.model(),
                                                         c.name, obj),
              c.valid)
        << c.name;
  }
}

// Help texts: the English part untagged, then French, German and Japanese.
TEST(UniversalItems, HelpTextsPutTheirLanguagesInOrder) {
  int checked = 0;
  for (const VariableRecord* record : frame::VariableTable().records()) {
    // Only help texts with a French part are checked; SCOPED_TRACE names the record in any failure
    // below.
    if (record->help.find("|fr|") == std::string_view::npos) continue;
    SCOPED_TRACE(std::string(record->name));
    ++checked;
    const std::string_view help = record->help;
    // The English part comes first without a tag, so the text must not open with '|'.
    EXPECT_NE(help.front(), '|');
    const auto fr = help.find("|fr|");
    const auto de = help.find("|de|");
    const auto kt = help.find("|kt|");
    EXPECT_LT(fr, de);
    // response_code and device_flags are the only records allowed to lack a Japanese part; every
    // other checked record must have it after the German.
    const bool without_japanese = record->name == "response_code" || record->name == "device_flags";
    if (without_japanese) {
      EXPECT_EQ(kt, std::string_view::npos);
    } else {
      EXPECT_LT(de, kt);
      EXPECT_NE(kt, std::string_view::npos);
    }
  }
  // Forty records in the catalogue carry a French part.
  EXPECT_EQ(checked, 23 + 17);
}

}  // namespace
