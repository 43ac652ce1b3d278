// The plant page: `ddhost serve` with a plant of 1,000 flowmeters behind its gateway, every tenth
// in burst mode and two with a malfunction, and the page's server over it in this process. The
// page lists them all live, filters and sorts them, draws only the rows in sight, opens one
// device's configurator in a session of its own, edits it, and leads back to the plant.

#include <fstream>
#include <regex>

#include "browser_fixture.h"
#include "support/ddhost_program.h"
#include "tools/ddhost/web/plant_server.h"
#include "tools/hartio/hartip/device_url.h"
#include "tools/hartio/hartip/hartip_frame_link.h"

namespace {

using browser_test::Browser;
using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kDevices = 1000;
// Devices (from 1) with a malfunction, and the one edited.
constexpr int kFaulty[] = {7, 500};
constexpr int kEdited = 3;

class PlantPage : public Browser {
 protected:
  void SetUp() override {
    Browser::SetUp();
    if (IsSkipped()) return;
    const std::string file = testing_support::TestTempPath("site.plant");
    {
      std::ofstream plant(file);
      for (int n = 1; n <= kDevices; ++n) {
        plant << "- - - -";
        if (n % 10 == 0) plant << " hart.burst_mode=1";
        if (std::find(std::begin(kFaulty), std::end(kFaulty), n) != std::end(kFaulty)) {
          plant << " device_status=128";
        }
        if (n == kEdited) plant << " HMISTATELOCKING=2";
        plant << "\n";
      }
    }
    serve_.emplace(std::vector<std::string>{"serve", "--plant", file, "--port", "0"});
    const std::string line = serve_->Line(seconds(60));
    std::smatch port;
    ASSERT_TRUE(std::regex_search(line, port, std::regex("127\\.0\\.0\\.1:([0-9]+)"))) << line;
    url_ = "hartip://127.0.0.1:" + port[1].str();
    component_ =
        std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, ddhost::DeviceStateOptions{});
    link_ = std::make_unique<hartip::HartIpFrameLink>(hartip::ParseDeviceUrl(url_));
    ddhost::web::UiOptions options;
    options.port = 0;
    options.refresh_period = milliseconds(500);
    options.connection = url_;
    plant_ = std::make_unique<ddhost::web::PlantServer>(
        *component_, *link_,
        [url = url_](const ddhost::MonitoredDevice& row) {
          return std::make_unique<ddhost::Session>(
              ddhost::ModuleChoice{}, ddhost::DeviceStateOptions{},
              ddhost::DeviceChoice{.url = url, .long_address = row.address});
        },
        options);
    plant_serving_ = std::thread([this] { plant_->Run(); });
  }

  void TearDown() override {
    if (HasFailure() && plant_) Shot(std::string("failed-plant-") + CurrentName());
    Browser::TearDown();
    if (plant_) plant_->Stop();
    if (plant_serving_.joinable()) plant_serving_.join();
    plant_.reset();
  }

  static std::string CurrentName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  // Opens the plant page and waits for every device and a whole polling cycle.
  void OpenPlant() {
    driver().Navigate(plant_->Url());
    driver().WaitFor("return document.body.dataset.ready === 'true';", "the plant page");
    driver().WaitFor(
        "return document.getElementById('shown-count').textContent.includes('of 1000 devices') &&"
        " Number(document.getElementById('rotation').dataset.cycles) >= 1 &&"
        " !document.querySelector('.plant-row.status-waiting');",
        "every device read once", seconds(90));
  }

  void Filter(const std::string& id, const std::string& value) {
    driver().Script(
        "const e = document.getElementById(arguments[0]); e.value = arguments[1];"
        "e.dispatchEvent(new Event('input'));",
        json::array({id, value}));
  }

  // The tags of the rows drawn, top down.
  std::vector<std::string> TagsShown() {
    return driver()
        .Script(
            "return [...document.querySelectorAll('#plant-rows .plant-row:not([hidden])')]"
            ".map((row) => row.children[0].textContent);")
        .get<std::vector<std::string>>();
  }

  std::string ShownCount() { return driver().TextOf("#shown-count"); }

  std::optional<testing_support::ServeProgram> serve_;
  std::string url_;
  std::unique_ptr<ddhost::Session> component_;
  std::unique_ptr<hartip::HartIpFrameLink> link_;
  std::unique_ptr<ddhost::web::PlantServer> plant_;
  std::thread plant_serving_;
};

TEST_F(PlantPage, ListsEveryDeviceLiveAndDrawsOnlyTheRowsInSight) {
  OpenPlant();
  EXPECT_NE(ShownCount().find("Showing 1000 of 1000 devices"), std::string::npos) << ShownCount();
  // A row for each device in sight, not for each device.
  const int drawn =
      driver().Script("return document.querySelectorAll('#plant-rows .plant-row').length;");
  EXPECT_LT(drawn, 100);
  EXPECT_EQ(TagsShown().front(), "FT-00001");
  // The rotation polls the devices that do not burst, once their burst messages came.
  driver().WaitFor(
      "return document.getElementById('rotation').textContent.endsWith("
      "'over 900 devices; 100 in burst mode');",
      "the rotation over the devices that do not burst", seconds(30));
  // Values move: a row drawn again shows a later update.
  const std::string first = driver().TextOf("#plant-rows .plant-row:first-child span:nth-child(9)");
  driver().WaitFor(
      "return document.querySelector('#plant-rows .plant-row:first-child span:nth-child(9)')"
      ".textContent !== " +
          json(first).dump() + ";",
      "the first row's changes to grow");
  Shot("plant");
  // Scrolled to the end, the last devices are drawn.
  driver().Script(
      "const v = document.getElementById('plant-viewport'); v.scrollTop = v.scrollHeight;");
  driver().WaitFor(
      "return [...document.querySelectorAll('#plant-rows .plant-row:not([hidden])')]"
      ".some((row) => row.children[0].textContent === 'FT-01000');",
      "the last device drawn");
}

TEST_F(PlantPage, FiltersAndSortsAndMakesFaultsStandOut) {
  OpenPlant();
  Filter("filter-tag", "ft-0004");
  driver().WaitFor(
      "return document.getElementById('shown-count').textContent.startsWith('Showing 10 ');",
      "ten devices shown");
  EXPECT_EQ(TagsShown().size(), 10u);
  EXPECT_EQ(TagsShown().front(), "FT-00040");
  Filter("filter-tag", "");
  Filter("filter-status", "fault");
  driver().WaitFor(
      "return document.getElementById('shown-count').textContent.startsWith('Showing 2 ');",
      "the two faulty devices");
  EXPECT_EQ(TagsShown(), (std::vector<std::string>{"FT-00007", "FT-00500"}));
  // A fault says so in words, not in colour alone.
  EXPECT_EQ(driver().TextOf("#plant-rows .plant-row:first-child span:nth-child(4)"), "⚠ Fault");
  EXPECT_NE(ShownCount().find("2 with a fault"), std::string::npos) << ShownCount();
  Filter("filter-status", "");
  // By status the faults come first; by device id descending the last device first.
  driver().ClickOn(".plant-head [data-sort='status']");
  EXPECT_EQ(TagsShown()[0], "FT-00007");
  EXPECT_EQ(TagsShown()[1], "FT-00500");
  Shot("plant-by-status");
  driver().ClickOn(".plant-head [data-sort='device_id']");
  driver().ClickOn(".plant-head [data-sort='device_id']");
  EXPECT_EQ(TagsShown().front(), "FT-01000");
  // The types the plant holds are offered, by the name of the type this ddhost describes.
  const std::vector<std::string> types =
      driver()
          .Script(
              "return [...document.querySelectorAll('#filter-type option')].map((o) => o.value);")
          .get<std::vector<std::string>>();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1], component_->component().KernelInformation()->DeviceName());
}

TEST_F(PlantPage, ADeviceOpensInItsConfiguratorAndTheWayLeadsBack) {
  OpenPlant();
  Filter("filter-tag", "FT-00003");
  driver().WaitFor(
      "return document.getElementById('shown-count').textContent.startsWith('Showing 1 ');",
      "the device to edit");
  driver().ClickOn("#plant-rows .plant-row:first-child a");
  driver().WaitFor(
      "return document.body.dataset.ready === 'true' && "
      "document.getElementById('tag').textContent === 'FT-00003';",
      "the device's configurator", seconds(60));
  EXPECT_NE(driver().TextOf("#connection").find("FT-00003 (11 53 01 96 53)"), std::string::npos);
  ShowMenu("COMMUNICATION");
  driver().ClickOn("#entries tr[data-name='tag'] button.edit");
  Answer("FT-EDIT");
  DialogShowing("Done.");
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  Shot("plant-device");
  driver().ClickOn("#plant-link");
  driver().WaitFor(
      "return document.body.dataset.ready === 'true' && "
      "document.getElementById('shown-count').textContent.includes('of 1000');",
      "the plant page again");
  // The plant reads the edited device's summary again: its new tag shows.
  Filter("filter-tag", "FT-EDIT");
  driver().WaitFor(
      "return document.getElementById('shown-count').textContent.startsWith('Showing 1 ');",
      "the edited device under its new tag", seconds(30));
  EXPECT_EQ(plant_->devices().open(), 1u);
}

}  // namespace
