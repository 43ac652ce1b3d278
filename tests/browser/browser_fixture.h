#pragma once

// The fixture of the browser tests: a fresh simulated device and `ddhost ui` per test, one
// headless Chromium for the whole suite, and the page's gestures that several tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_path.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/ui_server.h"
#include "tools/simdevice/device_clock.h"
#include "web_driver.h"

namespace browser_test {

using nlohmann::json;

class Browser : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    programs_ = browser_test::FindBrowserPrograms();
    if (programs_) driver_ = std::make_unique<WebDriver>(*programs_);
    std::filesystem::create_directories(DDC_BROWSER_ARTIFACTS);
  }
  static void TearDownTestSuite() { driver_.reset(); }

  void SetUp() override {
    if (!driver_) {
      GTEST_SKIP() << "chromium or chromedriver is missing (apt-get install chromium "
                      "chromium-driver; ./ddc test installs them)";
    }
    // What the last test's page logged once its server had stopped is not this test's.
    driver().TakeScriptErrors();
  }

  void TearDown() override {
    // A page that throws where nobody catches has a fault, whatever the test looked at.
    if (driver_) {
      for (const std::string& error : driver().TakeScriptErrors()) {
        ADD_FAILURE() << "uncaught script error: " << error;
      }
      // What the page showed when a test failed, to tell a fault from a slow machine.
      if (HasFailure() && server_) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("failed-") + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        Shot(name);
      }
    }
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
    server_.reset();
    session_.reset();
  }

  // Serves a fresh simulated device with `sets` (NAME=VALUE) and opens the page on it.
  // With `at`, the device's process runs on a clock that the test moves, from that time; with
  // `store`, the device is kept in that store.
  void Open(std::vector<std::string> sets = {}, std::optional<double> at = std::nullopt,
            const std::string& store = "") {
    ddhost::DeviceStateOptions state;
    state.sets = std::move(sets);
    state.time.at = at;
    state.store = store;
    session_ = std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, state);
    ddhost::web::UiOptions options = options_;
    options.port = 0;
    options.refresh_period = std::chrono::milliseconds(200);
    options.connection = "simulated device";
    options.store = store;
    server_ = std::make_unique<ddhost::web::UiServer>(*session_, options);
    serving_ = std::thread([this] { server_->Run(); });
    driver().Navigate(server_->Url());
    driver().WaitFor("return document.body.dataset.ready === 'true';", "the page to be ready");
  }

  static WebDriver& driver() { return *driver_; }

  void Shot(const std::string& name) {
    driver().Screenshot(std::string(DDC_BROWSER_ARTIFACTS) + "/" + name + ".png");
  }

  // Opens the menu whose tree label is `label`, expanding the tree down to it.
  void ShowMenu(const std::string& label) {
    driver().WaitFor("const want = arguments[0] || " + json(label).dump() +
                         ";"
                         "for (const node of document.querySelectorAll('#tree [data-menu]')) {"
                         "  if (node.textContent === want) { node.click(); return true; } }"
                         "for (const twisty of document.querySelectorAll('#tree .twisty')) {"
                         "  if (twisty.textContent === '▸') { twisty.click(); } }"
                         "return false;",
                     "the menu " + label);
    driver().WaitFor(
        "return document.getElementById('menu-title').textContent === " + json(label).dump() + ";",
        "the menu " + label + " shown");
  }

  std::string ValueOf(const std::string& variable) {
    return driver().TextOf("#entries tr[data-name='" + variable + "'] td.value");
  }

  void WaitForValue(const std::string& variable, const std::string& shown) {
    driver().WaitFor(
        "const c = document.querySelector(\"#entries tr[data-name='" + variable +
            "'] td.value\"); return c !== null && c.textContent === " + json(shown).dump() + ";",
        variable + " shown as " + shown);
  }

  // The dialog's text, once it shows a step whose text contains `part`.
  std::string DialogShowing(const std::string& part) {
    return driver()
        .WaitFor(
            "const d = document.getElementById('dialog');"
            "const t = document.getElementById('dialog-text').textContent + '\\n' +"
            "  document.getElementById('dialog-error').textContent + '\\n' +"
            "  document.getElementById('dialog-report').textContent;"
            "return d.open && t.includes(" +
                json(part).dump() + ") ? t : '';",
            "a dialog with " + part)
        .get<std::string>();
  }

  // The dialog's input, once the dialog shows one.
  std::string Field() {
    const std::string css = "#dialog-input input, #dialog-input select";
    driver().WaitFor(
        "return document.getElementById('dialog').open && "
        "document.querySelector(" +
            json(css).dump() + ") !== null;",
        "the dialog's input");
    return driver().Find(css);
  }

  // Picks an entry of the enumeration the dialog offers.
  void Choose(int value) {
    Field();
    driver().Script(
        "const s = document.querySelector('#dialog-input select');"
        "s.value = String(arguments[0]); s.dispatchEvent(new Event('change'));",
        json::array({value}));
    driver().ClickOn("#dialog-ok");
  }

  void Answer(const std::string& entry) {
    const std::string field = Field();
    driver().Clear(field);
    driver().Type(field, entry);
    driver().ClickOn("#dialog-ok");
  }

  // The trim is the post-edit action of the adjustment's choice; left at its first question.
  // With `at`, the device's process runs (and its outputs and their status with it).
  void StartTheCurrentTrim(std::optional<double> at = std::nullopt) {
    Open({"HMISTATELOCKING=2"}, at);
    ShowMenu("CURRENT OUTPUT");
    driver().ClickOn("#entries tr[data-name='CURROUTPADJSEL'] button.edit");
    Choose(1);
    DialogShowing("WARN-Loop should be removed from automatic control");
    driver().ClickOn("#dialog-ok");
    DialogShowing("Connect reference meter");
  }

  void WaitForDialogClosed() {
    driver().WaitFor("return !document.getElementById('dialog').open;", "the dialog to close");
  }

  static inline std::optional<browser_test::BrowserPrograms> programs_;
  static inline std::unique_ptr<WebDriver> driver_;
  ddhost::web::UiOptions options_;  // a test may change it before Open
  std::unique_ptr<ddhost::Session> session_;
  std::unique_ptr<ddhost::web::UiServer> server_;
  std::thread serving_;
};

}  // namespace browser_test
