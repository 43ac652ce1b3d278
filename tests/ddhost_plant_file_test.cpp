// `ddhost serve --plant`: a fault in a plant file, or in a state file one of its lines names, is
// told with the plant file and the line, as for any other field of the line.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "tools/ddhost/base/errors.h"

namespace {

using namespace std::string_view_literals;

TEST(PlantFileLines, SayWhichLineAFaultIsOn) {
  testing_support::TemporaryFolder folder;
  const std::string where = folder.path().string();
  std::ofstream(folder.path() / "wide.state") << "{\n  \"polling_address\": 16\n}\n";
  struct Case {
    const char* what;
    std::string_view text;
    std::string error;  // after "ddhost: PLANT:"
  };
  const std::string control =
      ", in the line: fields are separated by blanks or tabs, lines end "
      "with LF or CR LF";
  const Case cases[] = {
      {"lines ended by CR alone", "TANK-1 300001 0 -\rTANK-2 300002 1 -\r"sv,
       "1: a control character, \"\\r\"" + control},
      {"a NUL byte", "TANK-1 300001 0 -\nTANK-2 300002 1 -\0\n"sv,
       "2: a control character, \"\\x00\"" + control},
      {"a state file that is not there", "TANK-1 300001 0 -\nTANK-2 300002 1 none.state\n"sv,
       "2: " + where + "/none.state: cannot read the state file"},
      {"a state file with a value the device does not take", "TANK-1 300001 0 wide.state\n"sv,
       "1: " + where + "/wide.state:2: polling_address: 16 is outside its range, 0 to 15"},
  };
  for (const Case& c : cases) {
    const std::string plant = (folder.path() / "site.plant").string();
    std::ofstream(plant, std::ios::binary | std::ios::trunc) << c.text;
    const auto outcome = testing_support::CallDdhost({"serve", "--port", "0", "--plant", plant});
    EXPECT_EQ(outcome.code, ddhost::kExitUsage) << c.what;
    EXPECT_EQ(outcome.err, "ddhost: " + plant + ":" + c.error + "\n") << c.what;
  }
}

}  // namespace
