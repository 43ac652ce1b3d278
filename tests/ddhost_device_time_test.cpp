// ddhost's choice of when the simulated device's process runs (--at, --clock), its own settings
// as state entries, and values a state file holds that JSON has no number for.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/ddhost_call.h"
#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/state_file.h"

namespace {

using testing_support::CallDdhost;

// Puts the save-state subcommand with "-" in front of the given options, so the state that ddhost
// saves comes back as standard output. A failed run is recorded, but its output is still returned
// so that the caller's checks report on it.
std::string SavedState(std::vector<std::string> options) {
  options.insert(options.begin(), {"save-state", "-"});
  const auto outcome = CallDdhost(options);
  EXPECT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  return outcome.out;
}

// Gives the first entry with this name as a number. It returns NaN when there is no such entry,
// and NaN is unequal to everything, so a missing entry fails any EXPECT_EQ against it.
double Entry(const std::string& state, const char* name) {
  for (const ddhost::StateEntry& entry : ddhost::ParseState(state, "state")) {
    if (entry.name == name) return entry.value.ToNumber();
  }
  return NAN;
}

TEST(DdhostDeviceTime, OneShotSubcommandsShowTheStateAsGivenUnlessTimeIsToPass) {
  // The state with no time options is the baseline. A frozen clock must leave it unchanged byte
  // for byte.
  const std::string given = SavedState({});
  EXPECT_EQ(SavedState({"--clock", "frozen"}), given);
  EXPECT_EQ(Entry(given, "MEASVARMASSFLOW"), 900);

  // Thirty seconds of process time move the mass flow from its given 900 to about 1260, with a
  // tolerance of 10.
  const std::string later = SavedState({"--at", "30"});
  // Two separate runs give identical text, so the simulated time cannot depend on the wall clock.
  EXPECT_EQ(later, SavedState({"--at", "30"}));  // the same every time
  EXPECT_NEAR(Entry(later, "MEASVARMASSFLOW"), 1260, 10);
  EXPECT_EQ(Entry(later, "process.time"), 30);
  EXPECT_EQ(Entry(later, "device_status"), 32);  // switched on: cold start
  // Compared only against a bound, so the exact total does not matter; any growth above 1523.4
  // passes.
  EXPECT_GT(Entry(later, "TOTSUM1"), 1523.4);

  // A blank device has no process to run.
  EXPECT_EQ(SavedState({"--blank", "--at", "30"}), "{}\n");
}

TEST(DdhostDeviceTime, AStateTakenLaterGoesOnFromThere) {
  const std::string path = testing_support::TestTempPath("later.json");
  { std::ofstream(path) << SavedState({"--at", "30"}); }
  // Resuming at 30 and running 15 more must match a straight run of 45 to within 1e-6. This shows
  // that process.time and the totals are taken from the file and not restarted.
  const std::string resumed = SavedState({"--state", path, "--at", "15"});
  const std::string straight = SavedState({"--at", "45"});
  EXPECT_EQ(Entry(resumed, "process.time"), 45);
  EXPECT_NEAR(Entry(resumed, "MEASVARMASSFLOW"), Entry(straight, "MEASVARMASSFLOW"), 1e-6);
  EXPECT_NEAR(Entry(resumed, "TOTSUM1"), Entry(straight, "TOTSUM1"), 1e-6);
  std::remove(path.c_str());
}

// Each case must end with the usage exit code, and standard error must contain the given text
// somewhere.
TEST(DdhostDeviceTime, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  for (const Case& c : {
           // Refused: a negative time, a word, and a value as large as 2e9. Also refused: --at
           // together with --clock wall, an unknown clock, a time jump on a HART-IP device (the
           // message names ddhost serve), and bad process settings.
           Case{{"menu", "--at", "-1"}, "--at"},
           Case{{"menu", "--at", "soon"}, "--at"},
           Case{{"menu", "--at", "2e9"}, "--at"},
           Case{{"menu", "--at", "3", "--clock", "wall"}, "give one of them"},
           Case{{"menu", "--clock", "sundial"}, "--clock"},
           Case{{"menu", "--device", "hartip://127.0.0.1", "--at", "3"}, "ddhost serve"},
           Case{{"menu", "--set", "process.flow_profile=zigzag"},
                "process.flow_profile: expected constant, ramp, sine or steps"},
           Case{{"menu", "--set", "process.flow_period=0"}, "process.flow_period: expected"},
           Case{{"menu", "--set", "process.bogus=1"}, "unknown variable"},
       }) {
    const auto outcome = CallDdhost(c.arguments);
    // The second argument in every case is the option or variable being tested, so it identifies
    // the failing case.
    EXPECT_EQ(outcome.code, ddhost::kExitUsage) << c.arguments[1];
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
  }
}

TEST(DdhostDeviceTime, ProcessSettingsAreStateEntries) {
  const std::string state =
      SavedState({"--set", "process.flow_profile=steps", "--set", "process.flow_steps=5", "--set",
                  "hart.tertiary_variable=5"});
  // The flow profile is text, and Entry would turn it into a number, so the quoted form is
  // searched in the saved text instead.
  EXPECT_NE(state.find("\"process.flow_profile\": \"steps\""), std::string::npos);
  EXPECT_EQ(Entry(state, "process.flow_steps"), 5);
  EXPECT_EQ(Entry(state, "hart.tertiary_variable"), 5);
}

TEST(StateFileNonFinite, NaNAndInfinityTravelThroughStateFiles) {
  const std::vector<std::pair<std::string, host::Variant>> values = {
      {"A", host::Variant::Single(std::numeric_limits<float>::quiet_NaN())},
      {"B", host::Variant::Double(std::numeric_limits<double>::infinity())},
      {"C", host::Variant::Double(-std::numeric_limits<double>::infinity())}};
  // A JSON number cannot hold these values, so FormatState writes the bare tokens NaN, Infinity
  // and -Infinity. A float (A) and doubles (B, C) are written the same way.
  const std::string text = ddhost::FormatState(values);
  // The entries keep their given order, with a two-space indent and a final newline.
  EXPECT_EQ(text, "{\n  \"A\": NaN,\n  \"B\": Infinity,\n  \"C\": -Infinity\n}\n");
  const auto entries = ddhost::ParseState(text, "s");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(std::isnan(entries[0].value.ToNumber()));
  EXPECT_EQ(entries[1].value.ToNumber(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(entries[2].value.ToNumber(), -std::numeric_limits<double>::infinity());
  // Only the exact spellings are read back: "Nan" and "-NaN" are usage errors.
  EXPECT_THROW(ddhost::ParseState("{\"A\": Nan}", "s"), ddhost::UsageError);
  EXPECT_THROW(ddhost::ParseState("{\"A\": -NaN}", "s"), ddhost::UsageError);
  // A --set value reads "NaN" as a number, although the edit path in ddhost_edit_test refuses it.
  EXPECT_TRUE(std::isnan(ddhost::ParseSetValue("NaN").ToNumber()));
}

TEST(StateFileNonFinite, ADeviceValueThatIsNoNumberSavesAndLoadsAgain) {
  const std::string path = testing_support::TestTempPath("nan.json");
  { std::ofstream(path) << SavedState({"--set", "MEASVARDENSITY=NaN"}); }
  const std::string again = SavedState({"--state", path});
  EXPECT_NE(again.find("\"MEASVARDENSITY\": NaN"), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
