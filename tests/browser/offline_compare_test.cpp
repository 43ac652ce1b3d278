// The offline configuration's messages: each file opened replaces what the last one said (an
// empty or too large one too), and every message starts with the file's name.

#include "browser_fixture.h"

namespace {

using browser_test::Browser;
using nlohmann::json;

TEST_F(Browser, EachFileOpenedReplacesWhatTheLastSaidAndEveryMessageNamesIt) {
  struct Case {
    const char* name;
    std::string text;
    const char* said;  // after the file's name
  };
  const Case cases[] = {
      {"other-device.json", R"({"device_type": 84})", ": a file of another device"},
      {"unknown.json", R"({"NOSUCHVAR": 1})", ": the file and the device hold the same values."},
      {"empty.json", "", ":1: expected"},
      {"too-large.json", std::string(2 << 20, ' '), ": 2097152 bytes, larger than"},
  };
  Open();
  driver().ClickOn("#tabs button[data-tab='offline-config']");
  for (const Case& c : cases) {
    const std::string path = testing_support::TestTempPath(c.name);
    std::ofstream(path) << c.text;
    const std::string said = std::filesystem::path(path).filename().string() + c.said;
    driver().Type(driver().Find("#open-state"), path);
    driver().WaitFor("return document.getElementById('compare-summary').textContent.startsWith(" +
                         json(said).dump() + ");",
                     "the message " + said);
    if (std::string(c.name) == "unknown.json") {
      EXPECT_NE(driver().TextOf("#unknown-names").find("NOSUCHVAR"), std::string::npos);
    }
    std::filesystem::remove(path);
  }
  // The last file's message replaced the unknown names of the one before.
  EXPECT_EQ(driver().TextOf("#unknown-names"), "");
}

}  // namespace
