// What every method shares: registration, attributes, validity, the abort check and abort pass;
// and the single-parameter transfers and totalizer units, whose whole behaviour is that frame.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "methods/method_record.h"
#include "support/method_fixture.h"

namespace {

using host::ItemKind;
using host::Variant;
using Strings = std::vector<std::string>;

// flag empty means the method's class flags are never touched. Otherwise it is the one index set
// to true.
struct AttributeCase {
  const char* name;
  const char* label;
  bool has_help;
  std::optional<int> flag;
};

// The row order must match registration order, since RegistersTheMethodsInTableOrder compares the
// names position by position. The 25 rows also drive the attribute and validity tests.
constexpr AttributeCase kAttributes[] = {
    {"return_to_normal",
     "Aborting return to normal|fr|Abandon retour norm|de|Abbruch Rückk. zu normal|kt|no-marumo-"
     "doni modosimasu",
     false, std::nullopt},
    {"send_HMIACCESSCODE", "SEND_TO_DEVICE11", false, 1},
    {"rd_HMIACCESSCODE", "READ_FROM_DEVICE11", false, 1},
    {"rd_HMISTATELOCKING", "READ_FROM_DEVICE11", false, 1},
    {"rd_HMIACCESSCODECOUNTER", "READ_FROM_DEVICE11", false, 1},
    {"IsCurrSymmetry", "IsCurrSymmetry", false, 8},
    {"IsFreqSymmetry", "IsFreqSymmetry", false, 8},
    {"IsRelSymmetry", "IsRelSymmetry", false, 8},
    {"IsPulseFreqAssign", "IsPulseFreqAssign", false, 8},
    {"send_CURROUTPADJSEL", "SEND_TO_DEVICE11", false, 1},
    {"TrimmCurrOutp1", "TrimmCurrOutp1", true, 8},
    {"send_SYSUNITMASS", "SEND_TO_DEVICE11", false, 1},
    {"SetTotalizer1MassUnit", "SetTotalizer1MassUnit", false, 8},
    {"SetTotalizer2MassUnit", "SetTotalizer2MassUnit", false, 8},
    {"send_SYSUNITVOL", "SEND_TO_DEVICE11", false, 1},
    {"SetTotalizer1VolUnit", "SetTotalizer1VolUnit", false, 8},
    {"SetTotalizer2VolUnit", "SetTotalizer2VolUnit", false, 8},
    {"send_SYSUNITSTDVOL", "SEND_TO_DEVICE11", false, 1},
    {"SetTotalizer1StdVolUnit", "SetTotalizer1StdVolUnit", false, 8},
    {"SetTotalizer2StdVolUnit", "SetTotalizer2StdVolUnit", false, 8},
    {"send_HMIASSIGNLINE", "SEND_TO_DEVICE11", false, 1},
    {"SetOpMode", "SetOpMode", false, 8},
    {"reset_config_change_flag", "|en|Rst conf chgd flag", false, 8},
    {"__ZAV__ResetCCFMethod",
     "|en|Clear Configuration Changed Flag|de|Löschen des Konfigurationsmerkers", true, 9},
    {"header_status_update", "Updates header Status", false, 0},
};

TEST(MethodFramework, RegistersTheMethodsInTableOrder) {
  testing_support::Fixture fixture;
  Strings registered;
  // ItemsOf gives methods in registration order, so comparing whole vectors checks both count and
  // order.
  for (const auto& item : fixture.model.ItemsOf(ItemKind::Method)) {
    registered.push_back(refhost::NameOf(refhost::StateOf(item)->reference));
  }
  Strings expected;
  for (const AttributeCase& c : kAttributes) expected.emplace_back(c.name);
  EXPECT_EQ(registered, expected);
}

TEST(MethodFramework, AttributesAreLabelHelpThenOneClassFlag) {
  testing_support::Fixture fixture;
  for (const AttributeCase& c : kAttributes) {
    SCOPED_TRACE(c.name);
    fixture.Compute(ItemKind::Method, c.name);
    const auto method = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, c.name);
    EXPECT_EQ(method->label, c.label);
    EXPECT_EQ(method->help.has_value(), c.has_help);
    const refhost::FlagSet& flags = method->class_flags->flags;
    // touched() is false only when no Set call reached the flag set, which is the case for
    // return_to_normal.
    EXPECT_EQ(flags.touched(), c.flag.has_value());
    if (!c.flag) continue;
    // Indices 0–10 each compare equal to whether they are the class flag, so each must have been
    // set explicitly. Index 11 must read false.
    for (int index = 0; index <= 10; ++index) EXPECT_EQ(flags.Get(index), index == *c.flag);
    EXPECT_FALSE(flags.Get(11));
  }
}

TEST(MethodFramework, HelpTextsAreTheTwoGiven) {
  testing_support::Fixture fixture;
  fixture.Compute(ItemKind::Method, "__ZAV__ResetCCFMethod");
  EXPECT_EQ(fixture.model.Find<refhost::RefMethod>(ItemKind::Method, "__ZAV__ResetCCFMethod")->help,
            "|en|Clear the Configuration Changed Flag of the device. It has to be cleared "
            "manually.|de|Zurücksetzen des Konfigurationsmerkers (Configuration Changed Flag). Es "
            "muss vom Anwender manuell zurückgesetzt werden.");
  fixture.Compute(ItemKind::Method, "TrimmCurrOutp1");
  const auto help =
      fixture.model.Find<refhost::RefMethod>(ItemKind::Method, "TrimmCurrOutp1")->help;
  ASSERT_TRUE(help);
  EXPECT_TRUE(
      help->starts_with("Digital to Analog Trim- Allows the calibration of a selected "
                        "Analog Output with an external reference at the operating "
                        "endpoints of the Analog Output.|fr|Ajustage de sortie"));
  EXPECT_TRUE(
      help->ends_with("|kt|.b.D/A .e.torimu (dezitaru/anarogu torimu) - opere-thinngu "
                      "enndopoinntonitaisuru anarogusyuturyokuto gaibusizikeitono "
                      "kyaribure-syonnwo okonaimasu."));
}

TEST(MethodFramework, AttributeCallsClearEveryFlagInOrderBeforeSettingOne) {
  testing_support::Fixture fixture;
  auto& journal = fixture.model.journal();
  journal.Enable();
  fixture.Compute(ItemKind::Method, "__ZAV__ResetCCFMethod");
  Strings calls;
  for (const auto& entry : journal.entries()) {
    // Compute and validity calls are dropped, so only the attribute calls remain in order.
    if (entry.call == "Host.Compute" || entry.call == "Method.Valid") continue;
    std::string call = entry.call;
    if (call == "MethodClassFlags.Set") {
      // std::get throws std::bad_variant_access if an argument is not a Variant, which fails the
      // test.
      call += " " + std::to_string(std::get<Variant>(entry.args[0]).AsLong()) + " " +
              (std::get<Variant>(entry.args[1]).AsBoolean() ? "true" : "false");
    }
    calls.push_back(call);
  }
  Strings expected = {"Method.Label", "Method.Help", "Method.ClassFlags"};
  // All eleven flags are cleared, 0 to 10 in order, before 9 is set to true: fourteen calls in all
  // after Label, Help and ClassFlags.
  for (int index = 0; index <= 10; ++index) {
    expected.push_back("MethodClassFlags.Set " + std::to_string(index) + " false");
  }
  expected.emplace_back("MethodClassFlags.Set 9 true");
  EXPECT_EQ(calls, expected);

  journal.Clear();
  fixture.Compute(ItemKind::Method, "return_to_normal");
  // A method without help or class flag gets only its label, with no Help or ClassFlags call at
  // all.
  EXPECT_EQ(journal.Calls(), (Strings{"Host.Compute", "Method.Label", "Method.Valid"}));
}

TEST(MethodFramework, ValidityIsWhatTheHostHolds) {
  testing_support::Fixture fixture;
  for (const AttributeCase& c : kAttributes) {
    auto method = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, c.name);
    host::ObjectPtr obj = method;
    // Both values are tried, so the result must follow the host's field rather than a constant.
    // The field itself must be left as it was.
    for (const bool valid : {false, true}) {
      method->valid = valid;
      EXPECT_EQ(fixture.component.ComputeMethodValidity(fixture.model.kernel(), fixture.model,
                                                        c.name, obj),
                valid)
          << c.name;
      EXPECT_EQ(method->valid, valid);
    }
  }
}

TEST(MethodFramework, BodiesWithoutBuiltinsEndQuietly) {
  testing_support::Fixture fixture;  // no builtins factory: GetBuiltins answers null
  // No expectations: the test passes when every method runs its normal and abort pass without
  // crashing or throwing.
  for (const auto& record : methods::Methods()) {
    host::ObjectPtr obj = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, record.name);
    for (bool in_abort : {false, true}) {
      fixture.component.ExecuteMethodBody(fixture.model.kernel(), fixture.model, record.name, obj,
                                          in_abort);
    }
  }
}

TEST(MethodFramework, BuffersComeBeforeTheBuiltinsAndTheBodyUsesTheRoutedName) {
  testing_support::MethodFixture fixture;
  auto& journal = fixture.model.journal();
  journal.Enable();
  fixture.Run("TrimmCurrOutp1");
  Strings prologue;
  for (const std::string& line : journal.Lines()) {
    // Everything before the first builtins call forms the prologue.
    if (line.starts_with("MethodBuiltins")) break;
    prologue.push_back(line);
  }
  const auto method = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, "TrimmCurrOutp1");
  // Three buffers, each a NewMethodBuffer then a SetSize (3, 60, 60), at positions 0–5.
  // GetBuiltins comes seventh, with the method's id and name.
  ASSERT_EQ(prologue.size(), 7u);
  EXPECT_TRUE(prologue[0].starts_with("HostClasses.NewMethodBuffer()"));
  EXPECT_TRUE(prologue[1].ends_with(".SetSize(3)"));
  EXPECT_TRUE(prologue[3].ends_with(".SetSize(60)"));
  EXPECT_TRUE(prologue[5].ends_with(".SetSize(60)"));
  EXPECT_TRUE(prologue[6].starts_with("ComponentModel.GetBuiltins(#" +
                                      std::to_string(method->id().id) + ", \"TrimmCurrOutp1\")"));
}

struct TransferCase {
  const char* method;
  int index;
  int command;
  const char* parameter;
};

// index is what AssignLong puts into varIdx11. command is the SendTransaction number, with 175 as
// a write, as the test's own comment shows.
constexpr TransferCase kTransfers[] = {
    {"send_HMIACCESSCODE", 1646, 175, "HMIACCESSCODE"},
    {"rd_HMIACCESSCODE", 1646, 174, "HMIACCESSCODE"},
    {"rd_HMISTATELOCKING", 1648, 174, "HMISTATELOCKING"},
    {"rd_HMIACCESSCODECOUNTER", 1716, 174, "HMIACCESSCODECOUNTER"},
    {"send_CURROUTPADJSEL", 2926, 175, "CURROUTPADJSEL"},
    {"send_SYSUNITMASS", 869, 175, "SYSUNITMASS"},
    {"send_SYSUNITVOL", 871, 175, "SYSUNITVOL"},
    {"send_SYSUNITSTDVOL", 873, 175, "SYSUNITSTDVOL"},
    {"send_HMIASSIGNLINE", 1666, 175, "HMIASSIGNLINE"},
};

TEST(ParameterTransfer, AssignsTheIndexSendsAndChecksForAbort) {
  for (const TransferCase& c : kTransfers) {
    SCOPED_TRACE(c.method);
    // A fresh fixture per case, so exactly one exchange is recorded for each method.
    testing_support::MethodFixture fixture;
    // Host and device start with different values, 11 and 22, so the direction of the transfer
    // shows in the result.
    fixture.model.SetValue(c.parameter, Variant::Long(11));
    fixture.device.values[c.parameter] = Variant::Long(22);
    fixture.Run(c.method);
    EXPECT_EQ(
        fixture.Lines(),
        (Strings{R"({"call": "AssignLong", "args": ["varIdx11", )" + std::to_string(c.index) + "]}",
                 R"({"call": "SendTransaction", "args": [)" + std::to_string(c.command) + ", 1]}",
                 R"({"call": "GetAbortFlag", "result": false})"}));
    ASSERT_EQ(fixture.device.exchanges.size(), 1u);
    EXPECT_EQ(fixture.device.exchanges[0].parameter, c.parameter);
    // A write sends the host's value; either way the device's answer is what the host keeps.
    const Variant expected = Variant::Long(c.command == 175 ? 11 : 22);
    EXPECT_EQ(fixture.device.exchanges[0].value, expected);
    EXPECT_EQ(fixture.model.Value(c.parameter), expected);
  }
}

TEST(ParameterTransfer, RefusedSendRunsTheAbortPassWithNothingOnTheList) {
  testing_support::MethodFixture fixture;
  // Response code 16 turns the abort check into the abort pass, which lists no abort methods.
  fixture.device.response_codes = {16};
  EXPECT_EQ(fixture.Run("send_HMIACCESSCODE"),
            (Strings{"AssignLong", "SendTransaction", "GetAbortFlag", "GetAbortMethods"}));
  EXPECT_EQ(fixture.Lines().back(), R"({"call": "GetAbortMethods", "result": []})");

  fixture.device.response_codes = {16};
  // Executed as the abort pass itself, the run stops at GetAbortFlag without asking for abort
  // methods.
  EXPECT_EQ(fixture.Execute("send_HMIACCESSCODE", true),
            (Strings{"AssignLong", "SendTransaction", "GetAbortFlag"}));
}

struct TotalizerCase {
  const char* method;
  const char* source;
  const char* destination;
  int index;
};

// source is read, then its value is assigned to destination. index goes into varIdx11 before the
// write command 175.
constexpr TotalizerCase kTotalizers[] = {
    {"SetTotalizer1MassUnit", "SYSUNITMASS", "TOTUNITMASS1", 1893},
    {"SetTotalizer2MassUnit", "SYSUNITMASS", "TOTUNITMASS2", 2149},
    {"SetTotalizer1VolUnit", "SYSUNITVOL", "TOTUNITVOL1", 1894},
    {"SetTotalizer2VolUnit", "SYSUNITVOL", "TOTUNITVOL2", 2150},
    {"SetTotalizer1StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL1", 1895},
    {"SetTotalizer2StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL2", 2151},
};

// The same four reaction calls open and close every successful run.
const Strings kReactionsPlainFirst = {
    R"({"call": "SetReaction", "args": [0]})",
    R"({"call": "SetMaskedReaction", "args": [255, 0]})",
    R"({"call": "SetReaction2", "args": [0]})",
    R"({"call": "SetMaskedReaction2", "args": [255, 0]})",
};

TEST(TotalizerUnits, CopyTheSystemUnitUnchangedAndWriteIt) {
  for (const TotalizerCase& c : kTotalizers) {
    SCOPED_TRACE(c.method);
    testing_support::MethodFixture fixture;
    // Not a unit code of the enumeration: the code is copied as it stands.
    fixture.model.SetValue(c.source, Variant::Integer(250));
    fixture.Run(c.method);
    // Expected run: 4 reactions, 5 transfer steps, then 4 reactions again, 13 calls in all.
    Strings expected = kReactionsPlainFirst;
    for (const std::string& line : {
             std::string(R"({"call": "GetIntegerValue", "args": [")") + c.source +
                 R"("], "result": 250})",
             std::string(R"({"call": "AssignInteger", "args": [")") + c.destination + R"(", 250]})",
             std::string(R"({"call": "AssignLong", "args": ["varIdx11", )") +
                 std::to_string(c.index) + "]}",
             std::string(R"({"call": "SendTransaction", "args": [175, 1]})"),
             std::string(R"({"call": "GetAbortFlag", "result": false})"),
         }) {
      expected.push_back(line);
    }
    expected.insert(expected.end(), kReactionsPlainFirst.begin(), kReactionsPlainFirst.end());
    EXPECT_EQ(fixture.Lines(), expected);
    // The device receives exactly 250, unchanged.
    EXPECT_EQ(fixture.device.values[c.destination], Variant::Integer(250));
  }
}

TEST(TotalizerUnits, AFailedWriteSkipsTheFinalReactionsUnlessInAbort) {
  testing_support::MethodFixture fixture;
  // With silent_at 1 the run ends after 4 + 5 calls plus GetAbortMethods, and the closing
  // reactions never come.
  fixture.device.silent_at = 1;
  Strings calls = fixture.Run("SetTotalizer1MassUnit");
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"GetAbortFlag", "GetAbortMethods"}));
  EXPECT_EQ(calls.size(), 4u + 5u + 1u);

  // As the abort pass the same kind of failure still ends with the four closing reactions: 13
  // calls, last SetMaskedReaction2.
  fixture.device.silent_at = 2;
  calls = fixture.Execute("SetTotalizer1MassUnit", true);
  EXPECT_EQ(calls.size(), 4u + 5u + 4u);
  EXPECT_EQ(calls.back(), "SetMaskedReaction2");
}

// Its reaction settings take the response codes: a refused write is no failure of the run.
TEST(TotalizerUnits, ARefusedWriteGoesOnToTheFinalReactions) {
  testing_support::MethodFixture fixture;
  // Response code 3 lets the run finish all 13 calls.
  fixture.device.response_codes = {3};
  const Strings calls = fixture.Run("SetTotalizer1MassUnit");
  EXPECT_EQ(calls.size(), 4u + 5u + 4u);
  EXPECT_EQ(calls.back(), "SetMaskedReaction2");
  // The host keeps no value for the refused destination.
  EXPECT_TRUE(fixture.model.Value("TOTUNITMASS1").IsEmpty());
}

}  // namespace
