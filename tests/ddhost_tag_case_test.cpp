// A tag given in lower case: packed ASCII carries capitals only, so `--set`, state files and plant
// files take it as a write through the device would leave it, and two tags that differ in case
// only are one.

#include <gtest/gtest.h>

#include <fstream>

#include "support/ddhost_call.h"
#include "support/hartip_server.h"
#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/plant_file.h"
#include "tools/ddhost/host/device_setup.h"

namespace {

using testing_support::CallDdhost;

TEST(TagCase, SetAndStateFileHoldTheTagInCapitals) {
  const std::string state = testing_support::TestTempPath("state.json");
  // Both the tag and the descriptor are lower case in the file. The saved state must show both in
  // capitals.
  std::ofstream(state) << "{\"tag\": \"ft-7\", \"descriptor\": \"inlet line\"}\n";
  struct Case {
    std::vector<std::string> arguments;
    std::vector<const char*> lines;
  };
  // Each case runs save-state to standard output with one source of values, then looks for every
  // expected line in the output.
  for (const Case& c : {Case{{"--set", "tag=ft-9"}, {"\"tag\": \"FT-9\""}},
                        Case{{"--state", state}, {"\"tag\": \"FT-7\"", "\"INLET LINE\""}}}) {
    std::vector<std::string> arguments = {"save-state", "-"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto saved = CallDdhost(arguments);
    ASSERT_EQ(saved.code, 0) << saved.err;
    for (const char* line : c.lines) {
      EXPECT_NE(saved.out.find(line), std::string::npos) << line << " in\n" << saved.out;
    }
  }
  std::remove(state.c_str());
}

TEST(TagCase, ADeviceSetUpWithALowerCaseTagIsFoundByIt) {
  testing_support::HartIpServer server({}, [](device::SimulatedDevice& device) {
    // The device is set up through ApplySets, the same path --set takes, so it ends up holding
    // FT-9.
    ddhost::ApplySets(device, {"tag=ft-9"}, "--set ", "--set: ");
  });
  // The lookup succeeds with either case, since the tag asked for is compared in capitals too.
  for (const char* tag : {"FT-9", "ft-9"}) {
    const auto found = CallDdhost({"describe", "tag", "--device", server.Url("?tag=") + tag});
    EXPECT_EQ(found.code, 0) << tag << ": " << found.err;
    EXPECT_NE(found.out.find("FT-9"), std::string::npos) << found.out;
  }
}

TEST(TagCase, PlantFileTagsAreCapitalsAndDuplicatesAreFoundSo) {
  const std::vector<ddhost::PlantDevice> devices =
      ddhost::ParsePlant("ft-1 1 0 -\nFt-2 2 0 -\n", "p", "");
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].tag, "FT-1");
  EXPECT_EQ(devices[1].tag, "FT-2");
  try {
    ddhost::ParsePlant("ft-1 1 0 -\nFT-1 2 0 -\n", "p", "");
    ADD_FAILURE() << "two devices with the tag FT-1";
  } catch (const ddhost::UsageError& error) {
    EXPECT_EQ(std::string(error.what()), "p:2: tag \"FT-1\" is the tag of line 1 too");
  }
}

}  // namespace
