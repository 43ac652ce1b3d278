// The header status summary and the two resets of the configuration-changed flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/method_fixture.h"

namespace {

using host::Variant;
using Strings = std::vector<std::string>;

struct HeaderCase {
  int device_status;
  int last_communication;
  int header_status;
  bool reads_communication;
};

constexpr HeaderCase kHeaders[] = {
    {64, 0, 0, true},   // configuration changed alone is no error
    {65, 0, 1, false},  // another bit decides at once
    {65, 3, 1, false}, {0, 3, 1, true}, {0, 0, 0, true}, {128, 0, 1, false},
};

TEST(HeaderStatus, ErrorBitsOrACommunicationErrorGiveOne) {
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE(std::to_string(c.device_status) + "/" + std::to_string(c.last_communication));
    testing_support::MethodFixture fixture;
    fixture.model.SetValue("device_status",
                           Variant::Byte(static_cast<std::uint8_t>(c.device_status)));
    fixture.model.SetValue("__ZAV__LASTCOMMUNICATIONSTATUS", Variant::Long(c.last_communication));
    fixture.model.SetValue("header_status", Variant::Integer(9));
    const Strings calls = fixture.Run("header_status_update");
    EXPECT_EQ(fixture.model.Value("header_status").ToNumber(), c.header_status);
    EXPECT_EQ(fixture.model.Value("header_state").ToNumber(), c.header_status);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetStatusValue"),
              c.reads_communication ? 2 : 1);
    EXPECT_TRUE(fixture.device.exchanges.empty());
  }
}

TEST(HeaderStatus, CallsInOrder) {
  testing_support::MethodFixture fixture;
  fixture.method_host.settings().status_values = {{"device_status", 0},
                                                  {"__ZAV__LASTCOMMUNICATIONSTATUS", 3}};
  fixture.Run("header_status_update");
  EXPECT_EQ(fixture.Lines(),
            (Strings{
                R"({"call": "GetStatusValue", "args": ["device_status"], "result": 0})",
                R"({"call": "AssignLong", "args": ["header_state", 0]})",
                R"({"call": "GetStatusValue", "args": ["__ZAV__LASTCOMMUNICATIONSTATUS"], )"
                R"("result": 3})",
                R"({"call": "AssignLong", "args": ["header_state", 1]})",
                R"({"call": "AssignFromVariable", "args": ["header_status", "header_state"]})",
                R"({"call": "SaveValues"})",
            }));
}

TEST(ResetConfigChangeFlag, SendsCommand38AndChecksForAbort) {
  testing_support::MethodFixture fixture;
  fixture.Run("reset_config_change_flag");
  EXPECT_EQ(fixture.Lines(), (Strings{R"({"call": "SendCommand", "args": [38]})",
                                      R"({"call": "GetAbortFlag", "result": false})"}));
  ASSERT_EQ(fixture.device.exchanges.size(), 1u);
  EXPECT_EQ(fixture.device.exchanges[0].transaction, 0);

  fixture.device.response_codes = {7};
  EXPECT_EQ(fixture.Run("reset_config_change_flag"),
            (Strings{"SendCommand", "GetAbortFlag", "GetAbortMethods"}));
  EXPECT_TRUE(fixture.user.shown.empty());
}

const Strings kResetPrologue = {
    R"({"call": "SetReaction", "args": [0]})",
    R"({"call": "SetReaction2", "args": [0]})",
    R"({"call": "SetMaskedReaction", "args": [255, 0]})",
    R"({"call": "SetMaskedReaction2", "args": [255, 0]})",
    R"({"call": "SendCommandWithStatus", "args": [38, 3]})",
};

Strings With(Strings lines, std::initializer_list<const char*> more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(ResetConfigChangedFlagMethod, ResponseCodeZeroShowsNothing) {
  testing_support::MethodFixture fixture;
  fixture.Run("__ZAV__ResetCCFMethod");
  EXPECT_EQ(fixture.Lines(),
            With(kResetPrologue, {R"({"call": "GetAbortFlag", "result": false})"}));
  EXPECT_TRUE(fixture.user.shown.empty());
}

// The method's reaction settings take the response code: the refusal reaches the body, which
// shows it, and the run goes on.
TEST(ResetConfigChangedFlagMethod, ARefusalIsShownAndTheRunGoesOn) {
  testing_support::MethodFixture fixture;
  fixture.device.response_codes = {16};
  fixture.Run("__ZAV__ResetCCFMethod");
  EXPECT_EQ(fixture.Lines(),
            With(kResetPrologue, {R"({"call": "GetAbortFlag", "result": false})",
                                  R"({"call": "ShowResponseCode", "args": [38, 16]})",
                                  R"({"call": "GetAbortFlag", "result": false})"}));
  EXPECT_EQ(fixture.user.shown, (Strings{"38/16: Access restricted"}));
}

TEST(ResetConfigChangedFlagMethod, AnUnansweredSendRunsTheEmptyAbortPass) {
  testing_support::MethodFixture fixture;
  fixture.device.silent_at = 1;
  fixture.Run("__ZAV__ResetCCFMethod");
  EXPECT_EQ(fixture.Lines(),
            With(kResetPrologue, {R"({"call": "GetAbortFlag", "result": true})",
                                  R"({"call": "GetAbortMethods", "result": []})"}));
}

TEST(ResetConfigChangedFlagMethod, InAbortARefusalIsStillShown) {
  testing_support::MethodFixture fixture;
  fixture.method_host.settings().abort_after = 1;
  fixture.device.response_codes = {16};
  EXPECT_EQ(fixture.Execute("__ZAV__ResetCCFMethod", true),
            (Strings{"SetReaction", "SetReaction2", "SetMaskedReaction", "SetMaskedReaction2",
                     "SendCommandWithStatus", "GetAbortFlag", "ShowResponseCode", "GetAbortFlag"}));
}

}  // namespace
