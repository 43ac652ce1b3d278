// What a person enters is taken as it is or refused with the reason, never changed: numbers as
// the language writes them, no fraction for a whole number, a prompt's range, a text's
// characters; and the host's own variables stay out of the reports unless asked for.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/ddhost_call.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/language.h"
#include "tools/ddhost/base/number_language.h"

namespace {

using testing_support::CallDdhost;

// One entered-value case: a label, the arguments, the expected exit code, and text that must
// appear somewhere in the output.
struct EntryCase {
  std::string what;
  std::vector<std::string> arguments;
  int code;
  std::string said;  // a part of what ddhost says (standard output, then standard error)
};

class EnteredValues : public testing::TestWithParam<EntryCase> {};

TEST_P(EnteredValues, AreTakenAsTheyAreOrRefusedWithTheReason) {
  const EntryCase& one = GetParam();
  const auto outcome = CallDdhost(one.arguments);
  EXPECT_EQ(outcome.code, one.code) << one.what << ": " << outcome.out << outcome.err;
  // Standard output and standard error are joined, so the expected text may come from either.
  const std::string said = outcome.out + outcome.err;
  EXPECT_NE(said.find(one.said), std::string::npos) << one.what << ": " << said;
}

// Code 2040 gives service access before the value under test is written.
const std::vector<std::string> kUnlocked = {"edit", "HMIACCESSCODE", "2040"};

// Appends after the unlocking pair, so the access code is written first. For example,
// Unlocked({"PULSEOUTPWIDTH", "12,5"}) gives edit HMIACCESSCODE 2040 PULSEOUTPWIDTH 12,5, and a
// trailing --lang still applies to the whole run.
std::vector<std::string> Unlocked(std::vector<std::string> more) {
  std::vector<std::string> arguments = kUnlocked;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnteredValues,
    testing::Values(
        EntryCase{"a decimal comma in English", Unlocked({"PULSEOUTPWIDTH", "12,5"}),
                  ddhost::kExitUsage,
                  "PULSEOUTPWIDTH: \"12,5\" is no number as English writes numbers: the decimal "
                  "mark is '.' (12.5)"},
        EntryCase{"a decimal comma in German", Unlocked({"PULSEOUTPWIDTH", "12,5", "--lang", "de"}),
                  ddhost::kExitOk, "-> 12,500000 ms"},
        EntryCase{"a decimal point in French", Unlocked({"PULSEOUTPWIDTH", "12.5", "--lang", "fr"}),
                  ddhost::kExitUsage,
                  "\"12.5\" is no number as French writes numbers: the decimal mark is ','"},
        EntryCase{"a decimal point in romanised Japanese",
                  Unlocked({"PULSEOUTPWIDTH", "12.5", "--lang", "kt"}), ddhost::kExitOk,
                  "-> 12.500000 ms"},
        EntryCase{"grouped digits", Unlocked({"PULSEOUTPWIDTH", "1,000"}), ddhost::kExitUsage,
                  "digits are not grouped"},
        EntryCase{"a fraction for a float shown without one",
                  Unlocked({"COMMHARTBUSADDRESS", "7.5"}), ddhost::kExitUsage,
                  "COMMHARTBUSADDRESS: 7.5 is not a whole number, and this value takes whole "
                  "numbers only"},
        EntryCase{"a fraction for an integer",
                  {"edit", "polling_address", "1.5"},
                  ddhost::kExitUsage,
                  "polling_address: 1.5 is not a whole number"},
        EntryCase{"the polling address below its range",
                  {"edit", "polling_address", "-1"},
                  ddhost::kExitUsage,
                  "polling_address: -1 is outside the range from 0 to 15"},
        EntryCase{"a tag with characters packed ASCII lacks",
                  {"edit", "tag", "ÄÖÜ-ß"},
                  ddhost::kExitUsage,
                  "tag: the character 'Ä' cannot be sent in packed ASCII"},
        EntryCase{"a tag with one such character after one it has",
                  {"edit", "tag", "aé"},
                  ddhost::kExitUsage,
                  "tag: the character 'é' cannot be sent in packed ASCII"},
        EntryCase{"a tag too long, counted in characters",
                  {"edit", "tag", "ABCDEFGHI"},
                  ddhost::kExitUsage,
                  "tag: 9 characters, at most 8 fit"},
        EntryCase{"a prompt's entry outside the range it states",
                  {"run", "TrimmCurrOutp1", "--set", "HMISTATELOCKING=2", "--set",
                   "CURROUTPADJSEL=1", "--answer", "3"},
                  ddhost::kExitAborted,
                  "\"3\" does not fit CURROUTPADJVAL: 3 is outside the range from 4.000000 to "
                  "25.000000"},
        EntryCase{"a prompt's entry in German",
                  {"run", "TrimmCurrOutp1", "--set", "HMISTATELOCKING=2", "--set",
                   "CURROUTPADJSEL=1", "--answer", "4,012", "--lang", "de"},
                  ddhost::kExitOk,
                  "CURROUTPADJVAL: 4,000000 mA -> 4,012000 mA"}));

// A number in a language's form reads back as itself; the other form, and text, are refused.
TEST(NumberLanguage, ReadsTheLanguagesOwnFormOnly) {
  struct Case {
    ddhost::Language language;
    std::string text;
    std::optional<double> number;
  };
  // Italian reads -0,5e3 as -500, and surrounding spaces are dropped (" 7 " gives 7). A leading +
  // is accepted. French refuses "1.000,5" because it groups digits. Also refused: an exponent with
  // no digits, letters, an empty text and two decimal marks.
  const std::vector<Case> cases = {
      {ddhost::Language::English, "12.5", 12.5},   {ddhost::Language::English, "12,5", {}},
      {ddhost::Language::German, "12,5", 12.5},    {ddhost::Language::German, "12.5", {}},
      {ddhost::Language::Italian, "-0,5e3", -500}, {ddhost::Language::Japanese, " 7 ", 7},
      {ddhost::Language::French, "1.000,5", {}},   {ddhost::Language::English, "+3", 3},
      {ddhost::Language::English, "1e", {}},       {ddhost::Language::English, "abc", {}},
      {ddhost::Language::English, "", {}},         {ddhost::Language::English, "1.2.3", {}},
  };
  for (const Case& one : cases) {
    std::string problem;
    EXPECT_EQ(ddhost::ReadNumber(one.text, one.language, problem), one.number)
        << one.text << " in " << ddhost::CodeOf(one.language);
    // A problem text is produced exactly when no number comes back.
    EXPECT_EQ(problem.empty(), one.number.has_value()) << one.text << ": " << problem;
  }
}

// The report leaves out the host's own variables (the reply's response code) unless asked for.
TEST(HostOnlyVariables, StayOutOfTheReportUnlessVerbose) {
  // The method runs with device_status 64 and a forced response code of 16.
  const std::vector<std::string> run = {
      "run", "__ZAV__ResetCCFMethod", "--set", "device_status=64", "--response-code", "16"};
  const auto quiet = CallDdhost(run);
  EXPECT_EQ(quiet.code, ddhost::kExitFailure) << quiet.err;  // the method went on past a refusal
  EXPECT_EQ(quiet.out.find("response_code"), std::string::npos) << quiet.out;
  // A copy of the same run with --verbose added, so that flag is the only difference.
  std::vector<std::string> verbose = run;
  verbose.push_back("--verbose");
  const auto told = CallDdhost(verbose);
  EXPECT_NE(told.out.find("response_code: Success -> 16"), std::string::npos) << told.out;
}

}  // namespace
