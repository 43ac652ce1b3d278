// A plant found by a host that is not ours: a discovery written from the public layouts
// (tests/hartip/discover.py) finds the gateway at polling address 0, every device behind it with
// its tag, and, once subscribed, the burst messages the devices publish.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "support/ddhost_program.h"
#include "support/run_command.h"

namespace {

using testing_support::RunCommand;
using testing_support::ServeProgram;

// Debian's own Python runs the discovery: it needs nothing beyond the standard library.
constexpr const char* kPython = "/usr/bin/python3";

std::string Port(ServeProgram& serve) {
  const std::string first = serve.Line(std::chrono::seconds(60));
  std::smatch where;
  EXPECT_TRUE(std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+) )"))) << first;
  return where.size() > 1 ? where[1].str() : "0";
}

TEST(GenericDiscovery, FindsEveryDeviceBehindTheGatewayAndItsBurstMessages) {
  ServeProgram serve({"serve", "--port", "0", "--devices", "12", "--burst", "0.25"});
  const std::string found =
      RunCommand(std::string(kPython) + " " DDC_TEST_DATA_DIR "/../hartip/discover.py " +
                 Port(serve) + " 1.5");
  EXPECT_NE(found.find("io-system manufacturer 17 type 0xe0a1 id 1 revision 7"), std::string::npos)
      << found;
  for (int index = 1; index <= 12; ++index) {
    const std::string tag = "FT-000" + std::string(index < 10 ? "0" : "") + std::to_string(index);
    EXPECT_TRUE(std::regex_search(
        found, std::regex("sub-device " + std::to_string(index) + " card 0 channel " +
                          std::to_string(index - 1) + " type 0x1153 id \\d+ tag " + tag + "\n")))
        << tag << "\n"
        << found;
  }
  // Twelve devices, four messages a second each, for 1.5 s: every device is heard, and about 72
  // messages come (fewer on a busy machine, never many more).
  std::smatch published;
  ASSERT_TRUE(
      std::regex_search(found, published, std::regex(R"(published (\d+) from (\d+) devices)")))
      << found;
  EXPECT_EQ(published[2].str(), "12") << found;
  EXPECT_GE(std::stoi(published[1].str()), 24) << found;
  EXPECT_LE(std::stoi(published[1].str()), 96) << found;
}

TEST(GenericDiscovery, FindsOneServedDeviceAsItself) {
  ServeProgram serve({"serve", "--port", "0", "--devices", "1"});
  const std::string found = RunCommand(
      std::string(kPython) + " " DDC_TEST_DATA_DIR "/../hartip/discover.py " + Port(serve));
  EXPECT_NE(found.find("device manufacturer 17 type 0x0053 id 104017 revision 5"),
            std::string::npos)
      << found;
  EXPECT_EQ(found.find("sub-device"), std::string::npos) << found;
}

}  // namespace
