// The device's state on the page: the header's status as the device description computes it,
// lamps coloured by how much each status bit matters, a device that stops answering said in the
// header with its values marked stale, and offline mode offering nothing that writes.

#include "browser_fixture.h"
#include "support/hartip_server.h"

namespace {

using browser_test::Browser;
using nlohmann::json;

class DeviceState : public Browser {
 protected:
  // Serves the device at `url` (HART-IP) and opens the page on it.
  void OpenOver(const std::string& url) {
    session_ = std::make_unique<ddhost::Session>(
        ddhost::ModuleChoice{}, ddhost::DeviceStateOptions{}, ddhost::DeviceChoice{.url = url});
    ddhost::web::UiOptions options;
    options.port = 0;
    options.refresh_period = std::chrono::milliseconds(200);
    options.connection = url;
    server_ = std::make_unique<ddhost::web::UiServer>(*session_, options);
    serving_ = std::thread([this] { server_->Run(); });
    driver().Navigate(server_->Url());
    driver().WaitFor("return document.body.dataset.ready === 'true';", "the page to be ready");
  }

  // The classes of the header's lamp of one device status bit.
  std::string HeaderLamp(int bit) {
    return driver()
        .Script(
            "const l = document.querySelector(`#status-lamps .lamp[data-bit='${arguments[0]}']`);"
            "return l ? l.className : '';",
            json::array({bit}))
        .get<std::string>();
  }
};

TEST_F(DeviceState, TheHeaderSaysWhatTheDeviceStatusMeansAndColoursEachLampByItsSeverity) {
  // A malfunction, a changed configuration and a fixed output current.
  Open({"device_status=200"});
  EXPECT_EQ(driver().TextOf("#header-status"), "Errors, see menu Diagnosis");
  EXPECT_EQ(HeaderLamp(128), "lamp on malfunction");
  EXPECT_EQ(HeaderLamp(64), "lamp on notice");
  EXPECT_EQ(HeaderLamp(8), "lamp on warning");
  Shot("header-fault");
}

TEST_F(DeviceState, AConfigurationChangeAloneLeavesTheSystemOk) {
  Open({"device_status=64"});
  EXPECT_EQ(driver().TextOf("#header-status"), "System OK");
  EXPECT_EQ(HeaderLamp(64), "lamp on notice");
}

TEST_F(DeviceState, OfflineThePageOffersNoEditNoRunAndNoReset) {
  Open({"device_status=64", "HMISTATELOCKING=2"});
  ShowMenu("OPERATION");
  EXPECT_GT(
      driver().Script("return document.querySelectorAll('#entries button').length;").get<int>(), 0);
  EXPECT_FALSE(
      driver().Script("return document.getElementById('reset-config').hidden;").get<bool>());
  driver().ClickOn("#offline");
  driver().WaitFor(
      "return document.getElementById('connection').textContent.includes('(offline)');",
      "the page offline");
  driver().WaitFor(
      "return document.querySelectorAll('#entries td.value').length > 0 &&"
      "  document.querySelectorAll('#entries button').length === 0;",
      "the offline menu's values without buttons");
  EXPECT_TRUE(
      driver().Script("return document.getElementById('reset-config').hidden;").get<bool>());
}

TEST_F(DeviceState, ADeviceThatStopsAnsweringIsSaidInTheHeaderAndItsValuesAreMarkedStale) {
  testing_support::HartIpServer device;
  OpenOver(device.Url("?transport=tcp&timeout=300&retries=0"));
  ShowMenu("OPERATION");
  EXPECT_EQ(driver().TextOf("#no-answer"), "");
  device.Stop();
  const std::string said = driver()
                               .WaitFor(
                                   "const t = document.getElementById('no-answer').textContent;"
                                   "return t.startsWith('no answer since ') ? t : '';",
                                   "the header saying the device does not answer")
                               .get<std::string>();
  EXPECT_EQ(said.size(), std::string("no answer since 10:41:07").size()) << said;
  const std::string stale =
      driver()
          .WaitFor(
              "const c = document.querySelector(\"#entries tr[data-name='HMISTATELOCKING'] "
              "td.value.stale\"); return c ? c.dataset.stale : '';",
              "the value marked stale")
          .get<std::string>();
  EXPECT_EQ(stale.rfind("read at ", 0), 0u) << stale;
  Shot("device-lost");
}

}  // namespace
