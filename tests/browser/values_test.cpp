// What the page shows and takes: after a write everything is as a fresh session shows it; what
// a person types is read as the page's language writes it or refused with the reason; reports,
// errors and titles use labels; the audit trail shows who changed what.

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "browser_fixture.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/web/page_data.h"

namespace {

using browser_test::Browser;
using nlohmann::json;

class PageValues : public Browser {
 protected:
  // The rows of the menu on screen: name, label with its marks, value, as a person reads them.
  json Rows() {
    return driver().Script(
        "return [...document.querySelectorAll('#entries tbody tr')].map((row) => "
        "[row.dataset.name, row.cells[0].textContent, row.cells[1].textContent]);");
  }

  // The same rows as a fresh session at the device's present state would show them.
  json FreshRows(const std::string& menu) {
    json rows = json::array();
    server_->WithSession([&](ddhost::Session& session) {
      const std::string path = std::string(DDC_BROWSER_ARTIFACTS) + "/fresh_state.json";
      std::ofstream(path) << ddhost::FormatState(session.DeviceState());
      ddhost::DeviceStateOptions state;
      state.state_file = path;
      ddhost::Session fresh(ddhost::ModuleChoice{}, state);
      const auto data = ddhost::web::MenuData(fresh, menu, ddhost::Language::English,
                                              ddhost::web::ReadFailures{});
      for (const json& entry : (*data)["entries"]) {
        std::string label = entry["label"];
        if (entry["conditional"].get<bool>()) label += "conditional";
        if (entry.value("read_only", false)) label += "read-only";
        std::string value;
        if (entry["kind"] == "variable") value = entry.value("shown", "");
        // A dynamic value is read again at every refresh: its unit is compared, not its digits.
        if (entry.value("dynamic", false)) value = Dynamic(value);
        if (entry["kind"] == "menu") value = "›";
        rows.push_back({entry["name"], label, value});
      }
    });
    return rows;
  }

  // A dynamic value as compared: the number left out, the unit kept.
  static std::string Dynamic(const std::string& shown) {
    const auto blank = shown.find(' ');
    return "# " + (blank == std::string::npos ? std::string() : shown.substr(blank + 1));
  }

  // The page's rows with the dynamic values of `fresh` compared by their units.
  static json ByUnit(json rows, const json& fresh) {
    for (std::size_t i = 0; i < rows.size() && i < fresh.size(); ++i) {
      if (fresh[i][2].get<std::string>().starts_with("# ")) {
        rows[i][2] = Dynamic(rows[i][2].get<std::string>());
      }
    }
    return rows;
  }

  // Picks the entry of the dialog's enumeration whose text is `text`.
  void ChooseText(const std::string& text) {
    Field();
    EXPECT_TRUE(driver()
                    .Script("const s = document.querySelector('#dialog-input select');"
                            "const o = [...s.options].find((o) => o.text === arguments[0]);"
                            "if (!o) return false;"
                            "s.value = o.value; s.dispatchEvent(new Event('change')); return true;",
                            json::array({text}))
                    .get<bool>())
        << "no entry " << text;
    driver().ClickOn("#dialog-ok");
  }

  void Edit(const std::string& variable) {
    driver().ClickOn("#entries tr[data-name='" + variable + "'] button.edit");
  }

  void CloseDialog() {
    driver().ClickOn("#dialog-ok");
    WaitForDialogClosed();
  }

  void Language(const std::string& code) {
    driver().Script(
        "const s = document.getElementById('language'); s.value = arguments[0];"
        "s.dispatchEvent(new Event('change'));",
        json::array({code}));
  }

  std::string Hint() { return driver().TextOf("#dialog-hint"); }
};

// Mass flow in t/h: every menu that shows a mass flow value, and the value of the current
// output's 20 mA, shows what a fresh session shows: the new unit, not the one of the first read.
TEST_F(PageValues, AUnitChangeShowsEverywhereAsAFreshSessionShowsIt) {
  Open({"HMISTATELOCKING=2"}, 0.0);
  const std::vector<std::pair<std::string, std::string>> menus = {
      {"MEASURING VALUES", "measVarBlock5_Menu"},
      {"CURRENT OUTPUT", "currOutpBlock7_Menu"},
      {"SYSTEM UNITS", "sysUnitBlock5_Menu"}};
  // Seen once before the change, as a person walking the menus sees them.
  for (const auto& [label, menu] : menus) ShowMenu(label);
  for (const std::string unit : {"t/h", "kg/h"}) {
    Edit("SYSUNITMASSFLOW");
    ChooseText(unit);
    DialogShowing("Done.");
    CloseDialog();
    for (const auto& [label, menu] : menus) {
      ShowMenu(label);
      const json fresh = FreshRows(menu);
      EXPECT_EQ(ByUnit(Rows(), fresh), fresh) << label << " after UNIT MASS FLOW " << unit;
    }
  }
  ShowMenu("MEASURING VALUES");
  Shot("unit-changed");
}

TEST_F(PageValues, TheAuditTrailShowsWhoChangedWhat) {
  const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                      ("ddc-audit-" + std::to_string(::getpid()) + ".store");
  Open({"HMISTATELOCKING=2"}, std::nullopt, store.string());
  ShowMenu("PULS/FREQ.OUT.");
  Edit("PULSEOUTPWIDTH");
  Answer("12.5");
  DialogShowing("Done.");
  CloseDialog();
  driver().ClickOn("#tabs button[data-tab='audit']");
  driver().WaitFor(
      "return [...document.querySelectorAll('#audit-entries tbody tr')]"
      ".some((row) => row.textContent.includes('PULSEOUTPWIDTH'));",
      "the write in the audit trail");
  const std::string newest = driver().TextOf("#audit-entries tbody tr:first-child");
  EXPECT_NE(newest.find("web page 127.0.0.1"), std::string::npos) << newest;
  EXPECT_NE(newest.find("12.5"), std::string::npos) << newest;
  Shot("audit-trail");
  for (const char* suffix : {"", ".lock", ".trail"}) {
    std::filesystem::remove(store.string() + suffix);
  }
}

TEST_F(PageValues, NumbersAreReadAsThePageLanguageWritesThemOrRefusedWithTheReason) {
  Open({"HMISTATELOCKING=2"});
  ShowMenu("PULS/FREQ.OUT.");
  const std::string before = ValueOf("PULSEOUTPWIDTH");

  // In English "12,5" is no number: refused, not read as 125.
  Edit("PULSEOUTPWIDTH");
  Answer("12,5");
  const std::string refusal = DialogShowing("Refused: ");
  EXPECT_NE(refusal.find("PULSE WIDTH: \"12,5\" is no number as English writes numbers"),
            std::string::npos)
      << refusal;
  CloseDialog();
  EXPECT_EQ(ValueOf("PULSEOUTPWIDTH"), before);

  // In German it is twelve and a half, and shown with the comma.
  Language("de");
  driver().WaitFor(
      "return document.getElementById('menu-title').textContent === "
      "'IMP/FREQ.AUSG.';",
      "German labels");
  Edit("PULSEOUTPWIDTH");
  Field();
  EXPECT_EQ(Hint(), "from 0,500000 to 2000,000000");
  Answer("12,5");
  DialogShowing("Done.");
  CloseDialog();
  WaitForValue("PULSEOUTPWIDTH", "12,500000 ms");
  Shot("number-in-german");
}

TEST_F(PageValues, WholeNumbersRangesAndTextsAreRefusedNotChanged) {
  Open({"HMISTATELOCKING=2"});
  ShowMenu("COMMUNICATION");
  struct Case {
    std::string variable;
    std::string hint;
    std::string entry;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"COMMHARTBUSADDRESS", "from 0 to 15, a whole number", "7.5",
       "FIELDBUS ADDRESS: 7.5 is not a whole number"},
      {"tag", "at most 8 characters", "ÄÖÜ-ß",
       "TAG NAME: the character 'Ä' cannot be sent in packed ASCII"},
      // The page shows a packed ASCII text in capitals as it is typed.
      {"tag", "at most 8 characters", "aé", "TAG NAME: the character 'É' cannot be sent"},
  };
  for (const Case& one : cases) {
    const std::string before = ValueOf(one.variable);
    Edit(one.variable);
    Field();
    EXPECT_EQ(Hint(), one.hint) << one.variable;
    Answer(one.entry);
    const std::string refusal = DialogShowing("Refused: ");
    EXPECT_NE(refusal.find(one.reason), std::string::npos) << refusal;
    CloseDialog();
    EXPECT_EQ(ValueOf(one.variable), before);
  }

  // The polling address states the range the device keeps, and refuses with it.
  ShowMenu("HART output");
  Edit("polling_address");
  Field();
  EXPECT_EQ(Hint(), "from 0 to 15");
  Answer("-1");
  const std::string refusal = DialogShowing("Refused: ");
  EXPECT_NE(refusal.find("-1 is outside the range from 0 to 15"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find("255"), std::string::npos) << refusal;
  CloseDialog();
}

// The trim's prompt states its range and keeps it: 3 is asked for again with the reason.
TEST_F(PageValues, APromptRefusesAnEntryOutsideTheRangeItStates) {
  StartTheCurrentTrim();
  driver().ClickOn("#dialog-ok");
  Field();
  EXPECT_EQ(Hint(), "from 4.000000 to 25.000000");
  Answer("3");
  const std::string again = DialogShowing("is outside the range from 4.000000 to 25.000000");
  EXPECT_NE(again.find("\"3\" does not fit VAL.CURR.ADJUST"), std::string::npos) << again;
  Shot("prompt-range");
  driver().ClickOn("#dialog-abort");
  DialogShowing("NOTE-Loop may be returned to automatic control");
  driver().ClickOn("#dialog-ok");
  DialogShowing("was aborted");
  CloseDialog();
}

// Labels, not item names: the reset's title, an enumeration's options, the report of a change
// (without the host's own variables).
TEST_F(PageValues, ReportsErrorsAndTitlesUseLabels) {
  Open({"HMISTATELOCKING=2", "device_status=64"});
  driver().WaitFor("return !document.getElementById('config-changed').hidden;",
                   "the configuration-changed flag");
  driver().ClickOn("#reset-config");
  DialogShowing("Done.");
  const std::string title = driver().TextOf("#dialog-title");
  EXPECT_NE(title, "reset_config_change_flag");
  EXPECT_EQ(title.find('_'), std::string::npos) << title;
  CloseDialog();

  ShowMenu("SYSTEM UNITS");
  Edit("SYSUNITMASSFLOW");
  Field();
  const json options = driver().Script(
      "return [...document.querySelectorAll('#dialog-input option')].map((o) => o.text);");
  EXPECT_NE(std::find(options.begin(), options.end(), "kg/h"), options.end()) << options.dump();
  ChooseText("t/h");
  const std::string report = DialogShowing("Done.");
  EXPECT_NE(report.find("UNIT MASS FLOW: kg/h -> t/h"), std::string::npos) << report;
  EXPECT_EQ(report.find("SYSUNITMASSFLOW"), std::string::npos) << report;
  EXPECT_EQ(report.find("response_code"), std::string::npos) << report;
  EXPECT_EQ(report.find("varIdx"), std::string::npos) << report;
  CloseDialog();
}

}  // namespace
