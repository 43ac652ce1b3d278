// ddhost run: methods started against the simulated device, with their dialogue, trace, answers,
// aborts and the device's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ddhost_call.h"
#include "support/golden.h"
#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/app.h"

namespace {

using testing_support::CallDdhost;
using testing_support::DdhostOutcome;

// The device state that a call leaves behind, as its --save-state writes it.
struct CallWithState {
  // The exit code and the standard output and error text of the call, as CallDdhost gives them
  // back.
  DdhostOutcome outcome;
  // Stays a default, null JSON value when no state file could be opened after the call, for
  // example when the run ended before saving it.
  nlohmann::ordered_json state;
};

// The state options are appended after the caller's own arguments, so those keep their positions.
// The default empty input means a prompt finds no standard input to answer from.
CallWithState CallKeepingState(std::vector<std::string> arguments, const std::string& input = "") {
  // The file is deleted after reading, so a later call that writes no state cannot pick up the
  // state this call left.
  const std::string path = testing_support::TestTempPath("state.json");
  arguments.insert(arguments.end(), {"--save-state", path});
  // The state starts empty and is filled only when the saved file can be opened.
  CallWithState call{CallDdhost(arguments, input), {}};
  std::ifstream file(path);
  // A file that is not valid JSON makes nlohmann's parse throw, which fails the test rather than
  // yielding a partial state.
  if (file) call.state = nlohmann::ordered_json::parse(file);
  // The result of std::remove is ignored, so a missing file (no state saved) is not an error here.
  std::remove(path.c_str());
  return call;
}

// Setting HMISTATELOCKING=2 lets the trim's write reach the device. The trace test and the "goes
// on past" method case leave it out and get response code 7 instead.
const std::vector<std::string> kServiceTrim = {
    "run", "TrimmCurrOutp1", "--set", "HMISTATELOCKING=2", "--set", "CURROUTPADJSEL=1"};

// The arguments are taken by value, so a shared list such as kServiceTrim is copied and never
// changed. For example, With(kServiceTrim, {"--answer", "4.012"}) gives the six trim arguments
// followed by those two.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Checks the exit code, the two notes in order, the whole trace against the stored golden text,
// and that the trace is one JSON value per line.
TEST(DdhostRun, TraceOfAnAbortedTrimFollowsTheDocumentedFormat) {
  // Locked, the device refuses the trim's write, which the trim takes itself; the abort flag,
  // raised at the check after it (the fifth read), runs return_to_normal in place.
  const auto outcome = CallDdhost({"run", "TrimmCurrOutp1", "--trace", "--set", "CURROUTPADJSEL=1",
                                   "--answer", "4.012", "--abort-after", "5"});
  // Although the device refused a write first, the abort decides the exit code.
  EXPECT_EQ(outcome.code, ddhost::kExitAborted);
  // The refusal note comes before the abort note because the trim takes the refusal and carries on
  // until the abort-flag check.
  EXPECT_EQ(outcome.err,
            "note: command 175 (write_member_of_array) for CURROUTPADJVAL was answered with "
            "response code 7: In write protect mode\n"
            "note: TrimmCurrOutp1 was aborted: --abort-after 5 raised the abort flag\n"
            "ddhost: Aborted\n");
  testing_support::ExpectGolden(outcome.out, "run_trim_refused.trace");
  std::istringstream lines(outcome.out);
  // Each trace line must parse as JSON on its own. A line that does not is printed with the
  // failure.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
}

// With the lock state 2 the write goes through, so the report lists both changed values as "name:
// old -> new".
TEST(DdhostRun, ShowsTheDialogueTakesTheAnswerAndReportsWhatChanged) {
  const auto call = CallKeepingState(With(kServiceTrim, {"--answer", "4.012"}));
  ASSERT_EQ(call.outcome.code, ddhost::kExitOk) << call.outcome.err;
  // The prompt shows the current value in brackets and echoes the answer it took, here from
  // --answer, after the colon.
  EXPECT_EQ(call.outcome.out,
            "WARN-Loop should be removed from automatic control\n"
            "Connect reference meter\n"
            "Enter meter value [CURROUTPADJVAL = 4]: 4.012\n"
            "device_status: 0 (none set) -> 64 (A modification has been made to the configuration "
            "of the field device)\n"
            "CURROUTPADJVAL: 4.000000 mA -> 4.012000 mA\n");
  // EXPECT_FLOAT_EQ is used because 4.012 has no exact float form; it allows a difference of a few
  // units in the last place.
  EXPECT_FLOAT_EQ(call.state["CURROUTPADJVAL"].get<float>(), 4.012F);
}

struct PromptCase {
  const char* what;
  std::vector<std::string> answers;  // --answer options
  std::string input;                 // standard input
  // An empty reason selects the success branch of the test, which expects 4.02 to have been
  // written.
  std::string reason;                // why the run was aborted; empty: it was not
};

class DdhostRunPrompt : public testing::TestWithParam<PromptCase> {};

// Each answer becomes its own "--answer" option, in order, after the trim arguments.
TEST_P(DdhostRunPrompt, TakesAnswersThenInputAndEndsTheRunWhenThereIsNone) {
  const PromptCase& c = GetParam();
  std::vector<std::string> arguments = kServiceTrim;
  for (const std::string& answer : c.answers)
    arguments.insert(arguments.end(), {"--answer", answer});
  const auto call = CallKeepingState(arguments, c.input);
  // A successful run must have written 4.02, whichever route the answer took.
  if (c.reason.empty()) {
    EXPECT_EQ(call.outcome.code, ddhost::kExitOk) << c.what << call.outcome.err;
    EXPECT_FLOAT_EQ(call.state["CURROUTPADJVAL"].get<float>(), 4.02F) << c.what;
    return;
  }
  // Aborted runs must print exactly the reason note and the abort line on standard error.
  EXPECT_EQ(call.outcome.code, ddhost::kExitAborted) << c.what;
  EXPECT_EQ(call.outcome.err,
            "note: TrimmCurrOutp1 was aborted: " + c.reason + "\nddhost: Aborted\n")
      << c.what;
  // The trim had registered return_to_normal, which tells the user so; nothing was written.
  EXPECT_NE(call.outcome.out.find("NOTE-Loop may be returned to automatic control\n"),
            std::string::npos)
      << c.what;
  // The JSON value is compared with the integer 4, the value before the trim, showing the abort
  // came before any write.
  EXPECT_EQ(call.state["CURROUTPADJVAL"], 4) << c.what;
}

// A bad --answer aborts at once, even with a fitting entry waiting on the input. A bad line on
// standard input is asked again instead. Three bad entries in a row abort; "x\r\n" still counts as
// one of them. The length limit counts the bytes of a line without its newline: 1025 digits are
// too long and abort, while "x" plus 1023 spaces is exactly 1024 bytes, is taken as an entry, does
// not fit, and is asked again before 4.02 fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostRunPrompt,
    testing::Values(
        PromptCase{"answer given", {"4.02"}, "", ""},
        PromptCase{"answer from the input", {}, "4.02\n", ""},
        PromptCase{"an entry that does not fit is asked again", {}, "four\n4.02\n", ""},
        PromptCase{"no answer at all", {}, "", "no answer to the prompt for CURROUTPADJVAL"},
        PromptCase{"an answer that does not fit",
                   {"four"},
                   "4.02\n",
                   "the answer \"four\" does not fit CURROUTPADJVAL: \"four\" is no number (as "
                   "English writes one: 12.5)"},
        PromptCase{"two entries that do not fit, then one that does", {}, "x\nx\n4.02\n", ""},
        PromptCase{"three entries in a row that do not fit",
                   {},
                   "x\nx\r\nx\n4.02\n",
                   "3 answers in a row did not fit CURROUTPADJVAL"},
        PromptCase{"an entry longer than an answer can be",
                   {},
                   std::string(1025, '4') + "\n4.02\n",
                   "the answer to the prompt for CURROUTPADJVAL is longer than 1024 "
                   "bytes"},
        PromptCase{"an entry as long as an answer can be",
                   {},
                   "x" + std::string(1023, ' ') + "\n4.02\n",
                   ""}));

// Standard input that answers "x" forever, as `yes x` does, and counts the lines it gave; it ends
// after kMostLines so that a prompt that never gives up shows as a failure, not a hang.
class EndlessInput final : public std::streambuf {
 public:
  // The bound keeps a prompt that never stops reading from looping forever, so it fails the test
  // instead of hanging it.
  static constexpr std::size_t kMostLines = 100'000;
  // Each underflow call hands out one whole line, so this counts the lines the reader pulled in.
  std::size_t lines = 0;

 protected:
  // A new "x\n" line is handed out only once the previous one has been used up. The first
  // character is returned without advancing, as the streambuf contract for underflow requires.
  int_type underflow() override {
    if (lines == kMostLines) return traits_type::eof();
    ++lines;
    // The get area covers both bytes, so one underflow yields the "x" and its newline.
    setg(line_, line_, line_ + 2);
    return traits_type::to_int_type(line_[0]);
  }

 private:
  // The buffer is not const because setg takes char pointers.
  char line_[2] = {'x', '\n'};
};

// Main is called directly so that the endless stream can serve as standard input, which a string
// given to CallDdhost cannot.
TEST(DdhostRun, PromptGivesUpOnInputThatNeverFits) {
  EndlessInput endless;
  std::istream in(&endless);
  std::ostringstream out;
  std::ostringstream err;
  // Main takes the arguments without the program name, plus the output, error and input streams,
  // and returns the exit code.
  const int code = ddhost::Main(kServiceTrim, out, err, in);
  EXPECT_EQ(code, ddhost::kExitAborted);
  EXPECT_EQ(err.str(),
            "note: TrimmCurrOutp1 was aborted: 3 answers in a row did not fit CURROUTPADJVAL\n"
            "ddhost: Aborted\n");
  // Exactly three lines were pulled in: the prompt gives up on the third bad entry without reading
  // ahead.
  EXPECT_EQ(endless.lines, 3u);
}

TEST(DdhostRun, AbortAfterRaisesTheFlagAtThatReadAndRunsTheAbortMethods) {
  // The third read is the check after the connect message, once return_to_normal is registered.
  const auto call =
      CallKeepingState(With(kServiceTrim, {"--abort-after", "3", "--answer", "4.02"}));
  EXPECT_EQ(call.outcome.code, ddhost::kExitAborted);
  EXPECT_EQ(call.outcome.err,
            "note: TrimmCurrOutp1 was aborted: --abort-after 3 raised the abort flag\n"
            "ddhost: Aborted\n");
  // The NOTE line is printed by return_to_normal, the abort method the trim had registered before
  // the third read.
  EXPECT_EQ(call.outcome.out,
            "WARN-Loop should be removed from automatic control\n"
            "Connect reference meter\n"
            "NOTE-Loop may be returned to automatic control\n");
  // The trim never reached its write, so the adjustment value is still 4.
  EXPECT_EQ(call.state["CURROUTPADJVAL"], 4);

  // The first abort-flag read already returns true. With no abort methods registered, the run ends
  // straight after GetAbortMethods returns an empty list.
  const auto first = CallDdhost({"run", "rd_HMISTATELOCKING", "--abort-after", "1", "--trace"});
  EXPECT_EQ(first.code, ddhost::kExitAborted);
  EXPECT_EQ(first.out,
            "{\"call\": \"AssignLong\", \"args\": [\"varIdx11\", 1648]}\n"
            "{\"call\": \"SendTransaction\", \"args\": [174, 1]}\n"
            "{\"call\": \"GetAbortFlag\", \"result\": true}\n"
            "{\"call\": \"GetAbortMethods\", \"result\": []}\n");
}

// Methods that act on the device, each as a person would start it.
struct MethodCase {
  const char* what;
  std::vector<std::string> arguments;
  // Compared whole, so an unexpected extra line fails the case.
  std::string out;                                  // the report
  // Only the listed names are checked; an empty list checks no device values.
  std::vector<std::pair<std::string, int>> device;  // device values afterwards
  // A refusal the method went on past still makes the run refused.
  int code = ddhost::kExitOk;
};

class DdhostRunMethod : public testing::TestWithParam<MethodCase> {};

// The exit code is asserted first, so that on a wrong code neither the report nor the state is
// compared, and the error text is shown.
TEST_P(DdhostRunMethod, ActsOnTheDeviceAndReportsWhatChanged) {
  const MethodCase& c = GetParam();
  const auto call = CallKeepingState(c.arguments);
  ASSERT_EQ(call.outcome.code, c.code) << c.what << ": " << call.outcome.err;
  EXPECT_EQ(call.outcome.out, c.out) << c.what;
  // Each listed value is compared as a JSON number with the saved state.
  for (const auto& [name, value] : c.device) EXPECT_EQ(call.state[name], value) << c.what << name;
}

// The SetOpMode case shows that the same label stands for different numbers per variable: VOLUME
// FLOW is 2 in TOTASSIGN1 but 5 in CURROUTPASSIGN. The last two cases end with kExitFailure even
// though the method ran to its end, and their CURROUTPADJVAL and device_status stay unchanged
// because the refused write never took effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostRunMethod,
    testing::Values(
        MethodCase{"command 38 clears the configuration-changed flag",
                   {"run", "reset_config_change_flag", "--set", "device_status=64"},
                   "device_status: 64 (A modification has been made to the configuration of the "
                   "field device) -> 0 (none set)\n",
                   {{"device_status", 0}}},
        // The host ran it after reading the device status already; the status it is given here is
        // news to it. The header's variables live on the host only: reported with --verbose.
        MethodCase{"the header status follows the device status",
                   {"run", "header_status_update", "--status", "device_status=65", "--verbose"},
                   "header_status: System OK -> Errors, see menu Diagnosis\n"
                   "header_state: 0 -> 1\n",
                   {}},
        MethodCase{"an access code sent by a method sets the lock state",
                   {"run", "send_HMIACCESSCODE", "--set", "HMIACCESSCODE=2040"},
                   "",
                   {{"HMISTATELOCKING", 2}, {"HMIACCESSCODECOUNTER", 1}}},
        MethodCase{"the operating mode brings the assignments into line",
                   {"run", "SetOpMode", "--set", "HMISTATELOCKING=2", "--set", "HMIASSIGNLINE=3"},
                   "device_status: 0 (none set) -> 64 (A modification has been made to the "
                   "configuration of the field device)\n"
                   "FREQOUTPASSIGN: MASS FLOW -> VOLUME FLOW\n"
                   "PULSEOUTPASSIGN: MASS FLOW -> VOLUME FLOW\n"
                   "TOTASSIGN1: MASS FLOW -> VOLUME FLOW\n"
                   "PROCPARAASSIGNLOWFLOW: MASS FLOW -> VOLUME FLOW\n"
                   "CURROUTPASSIGN: MASS FLOW -> VOLUME FLOW\n",
                   {{"TOTASSIGN1", 2}, {"CURROUTPASSIGN", 5}, {"device_status", 64}}},
        MethodCase{"a method that takes response codes shows the refusal and goes on",
                   {"run", "__ZAV__ResetCCFMethod", "--set", "device_status=64", "--response-code",
                    "16", "--verbose"},
                   "command 38 answered response code 16: Access restricted\n"
                   "response_code: Success -> 16 (unknown entry)\n",
                   {{"device_status", 64}},
                   ddhost::kExitFailure},
        MethodCase{"the trim goes on past the write a locked device refuses",
                   {"run", "TrimmCurrOutp1", "--set", "CURROUTPADJSEL=1", "--answer", "4.012",
                    "--verbose"},
                   "WARN-Loop should be removed from automatic control\n"
                   "Connect reference meter\n"
                   "Enter meter value [CURROUTPADJVAL = 4]: 4.012\n"
                   "response_code: Success -> 7 (unknown entry)\n",
                   {{"CURROUTPADJVAL", 4}, {"device_status", 0}},
                   ddhost::kExitFailure}));

// The operating mode change takes the response codes itself: in corrected volume flow mode the
// device refuses several of the values it writes, and it still writes every one and makes its
// closing reactions; --abort-after still ends it at that read.
TEST(DdhostRun, OperatingModeGoesOnPastRefusedValuesUnlessAborted) {
  const std::vector<std::string> mode35 = {"run",   "SetOpMode",       "--set", "HMISTATELOCKING=2",
                                           "--set", "HMIASSIGNLINE=35"};
  const auto traced = CallDdhost(With(mode35, {"--trace"}));
  // Done it is not: the device refused values, and the run says so.
  ASSERT_EQ(traced.code, ddhost::kExitFailure) << traced.err;
  std::vector<std::string> calls;
  std::istringstream lines(traced.out);
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  // Fifteen writes with command 175 show that every value was sent, refused or not.
  EXPECT_EQ(
      std::count(calls.begin(), calls.end(), R"({"call": "SendTransaction", "args": [175, 1]})"),
      15);
  // No abort-flag read came back true, so the refusals alone did not abort the run.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), R"({"call": "GetAbortFlag", "result": true})"),
            0);
  // Guards the slice below, so calls.end() - 4 stays inside the vector.
  ASSERT_GE(calls.size(), 4u);
  // The closing reactions are the last four calls, made after all the writes.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (std::vector<std::string>{R"({"call": "SetReaction", "args": [0]})",
                                      R"({"call": "SetMaskedReaction", "args": [255, 0]})",
                                      R"({"call": "SetReaction2", "args": [0]})",
                                      R"({"call": "SetMaskedReaction2", "args": [255, 0]})"}));

  // The outputs take corrected volume flow; the totalizers and the current output refuse it.
  const auto call = CallKeepingState(mode35);
  ASSERT_EQ(call.outcome.code, ddhost::kExitFailure) << call.outcome.err;
  // FREQOUTPASSIGN and PULSEOUTPASSIGN hold the value written in this mode. TOTASSIGN1 and
  // CURROUTPASSIGN do not, because their writes were refused.
  EXPECT_EQ(call.state["FREQOUTPASSIGN"], 6);
  EXPECT_EQ(call.state["PULSEOUTPASSIGN"], 6);
  EXPECT_EQ(call.state["PROCPARAASSIGNLOWFLOW"], 3);
  EXPECT_EQ(call.state["TOTASSIGN1"], 1);
  EXPECT_EQ(call.state["CURROUTPASSIGN"], 2);
  // Each refused value is told, so that the person knows what did not reach the device.
  EXPECT_NE(call.outcome.err.find("note: command 175 (write_member_of_array) for TOTASSIGN1 was "
                                  "answered with response code "),
            std::string::npos)
      << call.outcome.err;
  // An accepted write gets no note, so a value that reached the device is absent from standard
  // error.
  EXPECT_EQ(call.outcome.err.find("for FREQOUTPASSIGN"), std::string::npos) << call.outcome.err;

  // At the third read the flag rises before the first write, so no command 175 appears in the
  // trace.
  const auto aborted = CallDdhost(With(mode35, {"--trace", "--abort-after", "3"}));
  EXPECT_EQ(aborted.code, ddhost::kExitAborted);
  EXPECT_EQ(aborted.err,
            "note: SetOpMode was aborted: --abort-after 3 raised the abort flag\n"
            "ddhost: Aborted\n");
  // The trace ends with the flag read and the empty abort-method list, meaning nothing ran after
  // the abort.
  EXPECT_TRUE(
      aborted.out.ends_with("{\"call\": \"GetAbortFlag\", \"result\": true}\n"
                            "{\"call\": \"GetAbortMethods\", \"result\": []}\n"))
      << aborted.out;
  EXPECT_EQ(aborted.out.find(R"({"call": "SendTransaction", "args": [175, 1]})"),
            std::string::npos);
}

TEST(DdhostRun, StatusOptionAnswersGetStatusValue) {
  const auto outcome =
      CallDdhost({"run", "header_status_update", "--status", "device_status=65", "--trace"});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  // The first call in the trace reads the device status, and --status supplies 65 as its result.
  EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')),
            "{\"call\": \"GetStatusValue\", \"args\": [\"device_status\"], \"result\": 65}");
  // The substring matches the arguments of a call that sets header_state to 1.
  EXPECT_NE(outcome.out.find("[\"header_state\", 1]"), std::string::npos) << outcome.out;
}

// Refusals by the device, and answers forced on it, end the run with the command's own text.
struct RefusalCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string err;                                  // the note that says why the run ended
  std::string refused;                              // the response code's text
  std::vector<std::pair<std::string, int>> device;  // device values afterwards
};

class DdhostRunRefusal : public testing::TestWithParam<RefusalCase> {};

// The refusal text appears twice: inside the note, and after "Refused:" on the closing line.
TEST_P(DdhostRunRefusal, EndsTheRunRefusedInTheCommandsWordsAndExitCodeOne) {
  const RefusalCase& c = GetParam();
  const auto call = CallKeepingState(c.arguments);
  EXPECT_EQ(call.outcome.code, ddhost::kExitFailure) << c.what;
  EXPECT_EQ(call.outcome.err, "note: " + c.err + "\nddhost: Refused: " + c.refused + "\n")
      << c.what;
  // The device values are checked to show that a refused command changed nothing.
  for (const auto& [name, value] : c.device) EXPECT_EQ(call.state[name], value) << c.what << name;
}

// The third case runs the same method as the first method case but forces response code 16.
// Because reset_config_change_flag does not take response codes, the run ends refused and
// device_status keeps 64. The second case differs from the first in its response code, 6 instead
// of 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostRunRefusal,
    testing::Values(
        RefusalCase{"a locked device refuses a write",
                    {"run", "send_HMIASSIGNLINE", "--set", "HMIASSIGNLINE=3"},
                    "send_HMIASSIGNLINE was aborted: command 175 (write_member_of_array) for "
                    "HMIASSIGNLINE was "
                    "answered with response code 7: In write protect mode",
                    "In write protect mode",
                    {{"device_status", 0}}},
        RefusalCase{
            "a value outside the enumeration",
            {"run", "send_SYSUNITMASS", "--set", "HMISTATELOCKING=1", "--set", "SYSUNITMASS=99"},
            "send_SYSUNITMASS was aborted: command 175 (write_member_of_array) for SYSUNITMASS was "
            "answered with response code 6: INVALID VALUE SELECTION",
            "INVALID VALUE SELECTION",
            {{"device_status", 0}}},
        RefusalCase{"a forced response code ends a method that does not take response codes",
                    {"run", "reset_config_change_flag", "--set", "device_status=64",
                     "--response-code", "16"},
                    "reset_config_change_flag was aborted: command 38 "
                    "(reset_configuration_change_flag) was answered with response code 16: Access "
                    "restricted",
                    "Access restricted",
                    {{"device_status", 64}}}));

struct BadRunInput {
  const char* what;
  std::vector<std::string> arguments;
  std::string message;  // the whole line on standard error, without "ddhost: " and newline
};

class DdhostRunBadInput : public testing::TestWithParam<BadRunInput> {};

// A usage error must leave standard output empty and give exactly one line on standard error.
TEST_P(DdhostRunBadInput, GetsOneClearLineAndExitCodeTwo) {
  const BadRunInput& c = GetParam();
  const auto outcome = CallDdhost(c.arguments);
  EXPECT_EQ(outcome.code, ddhost::kExitUsage) << c.what;
  EXPECT_EQ(outcome.err, "ddhost: " + c.message + "\n") << c.what;
  EXPECT_EQ(outcome.out, "") << c.what;
}

// A misspelt name gets a suggestion, but a variable given as a method gets none. --status is
// limited to a signed 16-bit range, so 40000 is rejected. --abort-after rejects 0 as well as -1
// because its range starts at 1, the first read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostRunBadInput,
    testing::Values(
        BadRunInput{"unknown method",
                    {"run", "reset_config_chnage_flag"},
                    "unknown method \"reset_config_chnage_flag\" (did you mean "
                    "\"reset_config_change_flag\"?)"},
        BadRunInput{
            "a variable is no method", {"run", "HMIDAMPING"}, "unknown method \"HMIDAMPING\""},
        BadRunInput{"--status of an unknown variable",
                    {"run", "header_status_update", "--status", "device_stat=3"},
                    "--status: unknown variable \"device_stat\" (did you mean \"device_status\"?)"},
        BadRunInput{"--status beyond 16 bits",
                    {"run", "header_status_update", "--status", "device_status=40000"},
                    "--status device_status=40000: expected a whole number from -32768 to 32767"},
        BadRunInput{"--status without a value",
                    {"run", "header_status_update", "--status", "device_status"},
                    "--status device_status: expected NAME=VALUE"},
        BadRunInput{"--response-code beyond a byte",
                    {"run", "header_status_update", "--response-code", "300"},
                    "--response-code: expected a whole number from 0 to 255, not \"300\" (see "
                    "ddhost --help)"},
        BadRunInput{"an abort flag before the first read",
                    {"run", "rd_HMISTATELOCKING", "--abort-after", "-1"},
                    "--abort-after: expected a whole number from 1 to 2147483647, not \"-1\" "
                    "(see ddhost --help)"},
        BadRunInput{"an abort flag that would never rise",
                    {"run", "rd_HMISTATELOCKING", "--abort-after", "0"},
                    "--abort-after: expected a whole number from 1 to 2147483647, not \"0\" "
                    "(see ddhost --help)"}));

}  // namespace
