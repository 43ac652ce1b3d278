// A state file held against the device on the page's offline configuration: a file saved from
// the device and opened at once differs in nothing, names the device does not know are listed,
// and a file from another device, or one that is no state file, is refused naming the file.

#include <gtest/gtest.h>

#include "support/hartip_server.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/web/offline_config.h"

namespace {

using nlohmann::json;

json Compare(ddhost::Session& session, const std::string& text) {
  return ddhost::web::CompareWithDevice(session, {"plant-7.json", text}, ddhost::Language::English);
}

// Over HART-IP the host holds what the frames carried: four-byte floats, and the array indexes
// that its last reads of array members left behind.
TEST(OfflineCompare, AFileSavedAndOpenedAtOnceDiffersInNothing) {
  testing_support::HartIpServer server;
  ddhost::Session session(ddhost::ModuleChoice{}, {},
                          ddhost::DeviceChoice{.url = server.Url("?transport=tcp")});
  const std::string saved = ddhost::FormatState(session.DeviceState());
  ASSERT_NE(saved.find("\"PROCPARADENSITYSETVAL\": 998.2,"), std::string::npos);
  ddhost::TransferVariable(session, "PROCPARADENSITYSETVAL", ddhost::Direction::Read);
  const json compared = Compare(session, saved);
  EXPECT_EQ(compared["differences"], json::array()) << compared.dump();
  EXPECT_EQ(compared["unknown"], json::array()) << compared.dump();
  EXPECT_EQ(compared["file"], "plant-7.json");
}

TEST(OfflineCompare, NamesTheDeviceDoesNotKnowAreListedAsUnknown) {
  ddhost::Session session(ddhost::ModuleChoice{}, {});
  const json compared = Compare(session, R"({"NOSUCHVAR": 1, "tag": "FT-4002"})");
  EXPECT_EQ(compared["unknown"], json::array({"NOSUCHVAR"}));
  ASSERT_EQ(compared["differences"].size(), 1u) << compared.dump();
  EXPECT_EQ(compared["differences"][0]["name"], "tag");
}

TEST(OfflineCompare, AFileOfAnotherDeviceOrNoStateFileIsRefusedNamingTheFile) {
  struct Case {
    const char* text;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {R"({"device_type": 84, "transmitter_revision": 5, "tag": "X"})",
       {"plant-7.json", "device type 84", "the device is", "device type 83"}},
      {R"({"manufacturer_id": 17, "device_type": 83, "transmitter_revision": 4})",
       {"plant-7.json", "device revision 4", "device revision 5"}},
      {"", {"plant-7.json:1:"}},
      {"[1, 2]", {"plant-7.json:1:"}},
  };
  ddhost::Session session(ddhost::ModuleChoice{}, {});
  for (const Case& c : cases) {
    for (const bool writing : {false, true}) {
      try {
        if (writing) {
          ddhost::web::EditsFromFile(session, {"plant-7.json", c.text}, {"tag"});
        } else {
          Compare(session, c.text);
        }
        ADD_FAILURE() << "taken: " << c.text;
      } catch (const ddhost::UsageError& error) {
        for (const std::string& part : c.said) {
          EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
              << error.what() << " lacks " << part;
        }
      }
    }
  }
  // A file that names the device's own type is compared as any other.
  EXPECT_EQ(Compare(session, R"({"manufacturer_id": 17, "device_type": 83})")["differences"],
            json::array());
}

}  // namespace
