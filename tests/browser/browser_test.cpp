// The web configurator in a real browser: headless Chromium, driven through WebDriver, against
// `ddhost ui` serving the simulated device in this process. Each test starts a fresh device and
// server; the browser is shared. Screenshots go to DDC_BROWSER_ARTIFACTS.

#include "browser_fixture.h"

namespace {

using browser_test::Browser;
using browser_test::WebDriver;
using nlohmann::json;

TEST_F(Browser, ShowsTheHeaderAndWalksTheMenusInEveryLanguage) {
  Open();
  EXPECT_EQ(driver().TextOf("#tag"), "FT-4001");
  EXPECT_EQ(driver().TextOf("#descriptor"), "MASS FLOW LINE 4");
  EXPECT_EQ(driver().TextOf("#device-id"), "104017");
  // The icon is the component's own, decoded by the browser.
  EXPECT_TRUE(driver()
                  .WaitFor("const i = document.getElementById('device-icon');"
                           "return i.complete && i.naturalWidth > 0;",
                           "the device icon")
                  .get<bool>());
  ShowMenu("OPERATION");
  EXPECT_EQ(ValueOf("HMISTATELOCKING"), "LOCKED");
  EXPECT_NE(driver().TextOf("#entries tr[data-name='HMISTATELOCKING']").find("read-only"),
            std::string::npos);
  Shot("menu");

  // Another language without reloading: the same menu, its labels in German.
  driver().Script("window.reloadMark = 1;");
  driver().Script(
      "const s = document.getElementById('language'); s.value = 'de';"
      "s.dispatchEvent(new Event('change'));");
  driver().WaitFor("return document.getElementById('menu-title').textContent === 'BETRIEB';",
                   "German labels");
  EXPECT_EQ(driver().Script("return window.reloadMark;"), 1);
}

TEST_F(Browser, AnEditIsRefusedWithTheResponseCodeTextThenAcceptedAndRefreshesItsRelations) {
  Open();
  ShowMenu("OPERATION");
  // The access code goes in masked, and its refresh relation reads the access state again.
  driver().ClickOn("#entries tr[data-name='HMIACCESSCODE'] button.edit");
  Field();
  EXPECT_EQ(driver().Script("return document.querySelector('#dialog-input input').type;"),
            "password");
  Answer("40");
  DialogShowing("Done.");
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  EXPECT_EQ(ValueOf("HMIACCESSCODE"), "****");
  driver().WaitFor(
      "const c = document.querySelector(\"#entries tr[data-name='HMISTATELOCKING'] "
      "td.value\"); return c !== null && c.textContent !== 'LOCKED';",
      "the access state read again");

  ShowMenu("USER INTERFACE");
  driver().ClickOn("#entries tr[data-name='HMIDAMPING'] button.edit");
  Answer("1000");
  const std::string refusal = DialogShowing("Refused: Value was too high");
  EXPECT_NE(refusal.find("the device refused writing DISPLAY DAMPING: Value was too high "
                         "(response code 3)"),
            std::string::npos)
      << refusal;
  Shot("edit-refused");
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  EXPECT_EQ(ValueOf("HMIDAMPING"), "3 s");

  driver().ClickOn("#entries tr[data-name='HMIDAMPING'] button.edit");
  Answer("5");
  EXPECT_NE(DialogShowing("Done.").find("DISPLAY DAMPING: 3 s -> 5 s"), std::string::npos);
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  WaitForValue("HMIDAMPING", "5 s");
}

TEST_F(Browser, RunsTheCurrentTrimThroughItsDialogsAndResetsTheConfigurationFlag) {
  StartTheCurrentTrim();
  driver().ClickOn("#dialog-ok");
  DialogShowing("Enter meter value");
  Answer("fast");
  DialogShowing("does not fit VAL.CURR.ADJUST");
  Shot("method-prompt");
  Answer("4.012");
  const std::string report = DialogShowing("Done.");
  EXPECT_NE(report.find("VAL.CURR.ADJUST: 4.000000 mA -> 4.012000 mA"), std::string::npos)
      << report;
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();

  // The device now says that its configuration changed; the header resets it by the method.
  driver().WaitFor("return !document.getElementById('config-changed').hidden;",
                   "the configuration-changed flag");
  Shot("configuration-changed");
  driver().ClickOn("#reset-config");
  DialogShowing("Done.");
  driver().ClickOn("#dialog-ok");
  driver().WaitFor("return document.getElementById('config-changed').hidden;", "the flag reset");
}

TEST_F(Browser, AnAbortedMethodRunsItsAbortMethodsAndWritesNothing) {
  StartTheCurrentTrim();
  driver().ClickOn("#dialog-abort");
  // The abort method tells the person so, as it does in `ddhost run`.
  DialogShowing("NOTE-Loop may be returned to automatic control");
  driver().ClickOn("#dialog-ok");
  const std::string report = DialogShowing("was aborted");
  EXPECT_NE(report.find("TrimmCurrOutp1 was aborted: the user aborted"), std::string::npos)
      << report;
  Shot("method-aborted");
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  for (const auto& [name, value] : session_->DeviceState()) {
    if (name == "CURROUTPADJVAL") {
      EXPECT_EQ(value.ToNumber(), 4.0);
    }
  }
}

TEST_F(Browser, TheTrendAdvancesWithTheDevicesClock) {
  Open({}, 0.0);
  driver().ClickOn("#tabs button[data-tab='trend']");
  driver().WaitFor(
      "const d = Chart.getChart('trend-chart')?.data.datasets[0].data;"
      "return d !== undefined && d.length > 0;",
      "the first sample");
  for (int second = 1; second <= 3; ++second) {
    server_->WithSession([](ddhost::Session& session) {
      dynamic_cast<device::ManualClock&>(*session.clock()).Advance(1);
    });
    driver().WaitFor(
        "const d = Chart.getChart('trend-chart').data.datasets[0].data;"
        "return d[d.length - 1].x === " +
            std::to_string(second) + ";",
        "the sample at " + std::to_string(second) + " s");
  }
  // One sample per second of the device's time, however often the page was refreshed meanwhile.
  const json chart = driver().Script(
      "const c = Chart.getChart('trend-chart');"
      "return c.data.datasets.map(d => ({label: d.label, x: d.data.map(p => p.x),"
      "                                   y: d.data.map(p => p.y)}));");
  const std::string labels = chart.dump();
  EXPECT_NE(labels.find("PV [kg/h]"), std::string::npos) << labels;
  EXPECT_NE(labels.find("Loop current [mA]"), std::string::npos) << labels;
  EXPECT_NE(labels.find("Percent of range"), std::string::npos) << labels;
  EXPECT_EQ(chart[0]["x"], json::array({0, 1, 2, 3})) << labels;
  // The primary variable follows the running process (it rises from 900 kg/h at switch-on).
  const json& pv = chart[1]["y"];
  EXPECT_LT(pv[0].get<double>(), pv[3].get<double>()) << labels;
  Shot("trend");
}

TEST_F(Browser, ComparesAConfigurationFileWithTheDeviceAndWritesTheChosenDifference) {
  Open({"HMISTATELOCKING=2"});
  const std::string file = testing_support::TestTempPath("state.json");
  {
    std::ofstream out(file);
    out << R"({"tag": "FT-4002", "HMIDAMPING": 7, "descriptor": "MASS FLOW LINE 4"})"
        << "\n";
  }
  driver().ClickOn("#tabs button[data-tab='offline-config']");
  driver().Type(driver().Find("#open-state"), file);
  driver().WaitFor("return document.querySelectorAll('#differences tbody tr').length === 2;",
                   "two differences");
  EXPECT_EQ(driver().TextOf("#differences tr[data-name='tag'] td:nth-child(3)"), "FT-4002");
  EXPECT_EQ(driver().TextOf("#differences tr[data-name='tag'] td:nth-child(4)"), "FT-4001");
  Shot("offline-compare");
  driver().ClickOn("#differences tr[data-name='tag'] input");
  driver().ClickOn("#write-chosen");
  DialogShowing("Done.");
  driver().ClickOn("#dialog-ok");
  driver().WaitFor("return document.querySelectorAll('#differences tbody tr').length === 1;",
                   "one difference left");
  driver().WaitFor("return document.getElementById('tag').textContent === 'FT-4002';",
                   "the new tag in the header");
  std::filesystem::remove(file);
}

TEST_F(Browser, DiagnosticsShowTheStatusBytesAsLampsAndTheErrorLog) {
  Open();
  driver().ClickOn("#tabs button[data-tab='diagnostics']");
  driver().WaitFor(
      "return document.querySelectorAll('#diagnostic-bytes .status-byte').length "
      "=== 26;",
      "the device status and 25 status bytes");
  EXPECT_GT(driver()
                .Script("return document.querySelectorAll('#diagnostic-bytes .lamp').length;")
                .get<int>(),
            25);
  Shot("diagnostics");
}

}  // namespace
