// ddhost edit: pre-edit actions, the write, post-edit actions and the refresh relations' re-reads,
// on the simulated device.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ddhost_call.h"
#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/terminal_user.h"
#include "tools/ddhost/host/editing.h"

namespace {

using testing_support::CallDdhost;

// Runs ddhost with --save-state appended, then checks the exit code and optionally hands back
// standard output. The state is read from the temporary file, and the file is removed afterwards.
nlohmann::ordered_json StateAfter(std::vector<std::string> arguments, std::string* out = nullptr,
                                  int code = ddhost::kExitOk) {
  const std::string path = testing_support::TestTempPath("state.json");
  arguments.insert(arguments.end(), {"--save-state", path});
  const auto outcome = CallDdhost(arguments);
  EXPECT_EQ(outcome.code, code) << outcome.err;
  if (out != nullptr) *out = outcome.out;
  std::ifstream file(path);
  // If the run never wrote the file, the state is JSON null, and lookups in it then find no
  // values. ordered_json keeps the file's key order.
  nlohmann::ordered_json state = file ? nlohmann::ordered_json::parse(file) : nullptr;
  std::remove(path.c_str());
  return state;
}

TEST(DdhostEdit, AccessCodeIsSentOnceByItsActionsAndTheLockStateReadBack) {
  std::string out;
  // Code 2040 unlocks service access. The report lists only the variables that changed, in the
  // order shown.
  const auto state = StateAfter({"edit", "HMIACCESSCODE", "2040"}, &out);
  EXPECT_EQ(out,
            "HMISTATELOCKING: LOCKED -> ACCESS SERVICE\n"
            "HMIACCESSCODECOUNTER: 0 -> 1\n");
  // The device counts every entry: a second write of the code would count twice.
  EXPECT_EQ(state["HMIACCESSCODECOUNTER"], 1);
  // The saved state holds the enumeration's number, 2, where the report showed its label ACCESS
  // SERVICE.
  EXPECT_EQ(state["HMISTATELOCKING"], 2);
}

TEST(DdhostEdit, AWrongAccessCodeIsSaidNotAccepted) {
  // A wrong code still counts as an entry (the counter goes from 0 to 1), but the run ends with
  // the failure exit code and a refusal.
  const auto outcome = CallDdhost({"edit", "HMIACCESSCODE", "1234"});
  EXPECT_EQ(outcome.code, ddhost::kExitFailure);
  EXPECT_EQ(outcome.out, "HMIACCESSCODECOUNTER: 0 -> 1\n");
  EXPECT_EQ(outcome.err, "ddhost: Refused: the access code was not accepted\n");
}

TEST(DdhostEdit, SystemUnitCarriesTheTotalizerUnitsAlong) {
  std::string out;
  // Code 40 also unlocks; the refusal cases below call this customer access. Writing t to the
  // system unit must carry both totalizer units along, in the order reported.
  const auto state = StateAfter({"edit", "HMIACCESSCODE", "40", "SYSUNITMASS", "t"}, &out);
  EXPECT_NE(out.find("SYSUNITMASS: kg -> t\nTOTUNITMASS1: kg -> t\nTOTUNITMASS2: kg -> t\n"),
            std::string::npos)
      << out;
  // The codes are compared with one another, so no fixed code for t is needed.
  EXPECT_EQ(state["SYSUNITMASS"], state["TOTUNITMASS1"]);
  EXPECT_EQ(state["SYSUNITMASS"], state["TOTUNITMASS2"]);
  // The saved unit must not be the value 0.
  EXPECT_NE(state["SYSUNITMASS"], 0);
}

TEST(DdhostEdit, TrimOfThePostEditActionsAsksAndWrites) {
  std::string out;
  // Selecting 1 starts the post-edit trim. --answer supplies the meter value, and the prompt shows
  // the current value, 4, in brackets.
  const auto state = StateAfter(
      {"edit", "HMIACCESSCODE", "2040", "CURROUTPADJSEL", "1", "--answer", "4.012"}, &out);
  EXPECT_NE(out.find("Connect reference meter\nEnter meter value [CURROUTPADJVAL = 4]: 4.012\n"),
            std::string::npos)
      << out;
  // The stored value is a 4-byte float, so the comparison is made in float precision.
  EXPECT_FLOAT_EQ(state["CURROUTPADJVAL"].get<float>(), 4.012F);
  EXPECT_EQ(state["CURROUTPADJSEL"], 1);
}

TEST(DdhostEdit, AbortedActionIsANoteAndTheEditStands) {
  std::string out;
  // Selection 2 with no --answer aborts the action. The run ends with the abort exit code, but the
  // state is still saved with the new selection.
  const auto state = StateAfter({"edit", "HMIACCESSCODE", "2040", "CURROUTPADJSEL", "2"}, &out,
                                ddhost::kExitAborted);
  EXPECT_NE(out.find("note: post-edit action TrimmCurrOutp1 was aborted: no answer to the prompt "
                     "for CURROUTPADJVAL\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(state["CURROUTPADJSEL"], 2);
}

// A 4-byte float shows through its display format as it was entered, without the digits of its
// widening to a double (998.3 as a float is 998.29998779296875); the state keeps the value.
TEST(DdhostEdit, FloatsShowAsEnteredThroughTheirDisplayFormat) {
  std::string out;
  const auto state =
      StateAfter({"edit", "HMIACCESSCODE", "2040", "PROCPARADENSITYSETVAL", "998.3"}, &out);
  // The display format gives six decimals and the unit, for the old value 998.2 and the new value
  // 998.3 alike.
  EXPECT_NE(out.find("PROCPARADENSITYSETVAL: 998.200000 kg/m³ -> 998.300000 kg/m³\n"),
            std::string::npos)
      << out;
  // The saved number is written in its short form, without the widened double's digits.
  EXPECT_EQ(state["PROCPARADENSITYSETVAL"].dump(), "998.3");
}

TEST(DdhostEdit, RefreshRelationsReadTheirVariablesAgain) {
  // A session made in-process, with empty module choice and state options, so that the host's
  // model can be changed behind the device's back.
  ddhost::Session session({}, {});
  const host::Variant on_device = session.model().Value("PULSEOUTPVAL");
  // The host's copy has gone stale; the relation of SYSUNITMASS reads it again.
  session.model().SetValue("PULSEOUTPVAL", host::Variant::Single(123.0F));
  std::ostringstream dialogue;
  std::istringstream no_input;
  // Both output streams go to one buffer, and the input is empty, so any prompt gets no answer.
  ddhost::TerminalUser user({}, dialogue, dialogue, no_input);
  ddhost::MethodRunner methods(session, {}, user);
  ddhost::EditOptions options;
  options.methods = &methods;
  (void)ddhost::Edit(session, "HMIACCESSCODE", "40", options);
  const std::string report = ddhost::Edit(session, "SYSUNITMASS", "t", options);
  // The numbers are compared, so the float's copy in the model must equal the device's value
  // again, not 123.
  EXPECT_EQ(session.model().Value("PULSEOUTPVAL").ToNumber(), on_device.ToNumber());
  EXPECT_NE(report.find("PULSEOUTPVAL: "), std::string::npos) << report;
}

TEST(DdhostEdit, PreEditActionsDecideTheEntriesOffered) {
  // The relay's switch points of opposite signs leave no symmetric measuring mode to offer.
  const auto outcome = CallDdhost({"edit", "HMIACCESSCODE", "40", "SYSPARAMEASURINGMODE", "1",
                                   "--set", "STATERELOUTPASSIGN=7", "--set", "STATERELOUTPVALON=-5",
                                   "--set", "STATERELOUTPVALOFF=5"});
  EXPECT_EQ(outcome.code, ddhost::kExitUsage);
  EXPECT_EQ(outcome.err,
            "ddhost: SYSPARAMEASURINGMODE: 1 is not one of the entries it offers now\n");
}

// A refusal case: a label for failure messages, the arguments, the expected exit code and the
// exact text of standard error.
struct Refusal {
  const char* what;
  std::vector<std::string> arguments;
  int code;
  std::string message;  // all of standard error
};

class DdhostEditRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DdhostEditRefusal, IsOneClearLine) {
  const Refusal& c = GetParam();
  const auto outcome = CallDdhost(c.arguments);
  EXPECT_EQ(outcome.code, c.code) << c.what;
  // The whole of standard error is compared, so a device refusal must give its note line and then
  // ddhost's one line, with nothing more.
  EXPECT_EQ(outcome.err, c.message) << c.what;
}

// The cases cover a value the device rejects with response code 3, a "NaN" the host will not read,
// and an edit with no access code, which suggests the full command. They also cover a service-only
// entry refused at customer access (code 40).
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostEditRefusal,
    testing::Values(
        Refusal{"above the maximum",
                {"edit", "HMIACCESSCODE", "40", "HMIDAMPING", "1000"},
                ddhost::kExitFailure,
                "note: the device refused writing HMIDAMPING: Value was too high (response code "
                "3)\nddhost: Refused: Value was too high\n"},
        // The host reads no "NaN" as a number; the device's own refusal of one is tested
        // through its commands.
        Refusal{"not a number",
                {"edit", "HMIACCESSCODE", "40", "HMIDAMPING", "NaN"},
                ddhost::kExitUsage,
                "ddhost: HMIDAMPING: \"NaN\" is no number (as English writes one: 12.5)\n"},
        Refusal{
            "locked",
            {"edit", "HMIDAMPING", "5"},
            ddhost::kExitFailure,
            "ddhost: HMIDAMPING is read-only (access state LOCKED); enter an access code first: "
            "ddhost edit HMIACCESSCODE CODE HMIDAMPING VALUE\n"},
        Refusal{"the service block at customer access",
                {"edit", "HMIACCESSCODE", "40", "HMIASSIGNLINE", "39"},
                ddhost::kExitUsage,
                "ddhost: HMIASSIGNLINE: 39 is not one of the entries it offers now\n"}));

}  // namespace
