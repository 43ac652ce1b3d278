// Runs in the browser: a run belongs to the device, so every page shows it where it stands and
// any page answers it; how a run ended is said as it is; no page is left without its values.

#include "browser_fixture.h"

namespace {

using browser_test::Browser;
using nlohmann::json;

class BrowserRuns : public Browser {
 protected:
  // Opens the page in a second window, driven from now on; the first window is closed again at
  // the end of the test, so that the next test drives one window as usual.
  void OpenSecondPage() {
    first_window_ = driver().CurrentWindow();
    second_window_ = driver().NewWindow();
    driver().SwitchTo(second_window_);
    driver().Navigate(server_->Url());
  }

  void TearDown() override {
    if (!second_window_.empty()) {
      try {
        driver().SwitchTo(second_window_);
        if (!first_window_closed_) {
          driver().CloseWindow();
          driver().SwitchTo(first_window_);
        }
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the windows could not be put back: " << error.what();
      }
    }
    Browser::TearDown();
  }

  std::string Value(const std::string& script) {
    return driver().Script("return String(" + script + ");").get<std::string>();
  }

  long DeviceNumber(const std::string& name) {
    for (const auto& [key, value] : session_->DeviceState()) {
      if (key == name) return static_cast<long>(value.ToNumber());
    }
    return -1;
  }

  std::string first_window_;
  std::string second_window_;
  bool first_window_closed_ = false;
};

TEST_F(BrowserRuns, APageReloadedDuringTheTrimShowsItsStepAndFillsItsMenusWhenItEnds) {
  StartTheCurrentTrim();
  driver().Navigate(server_->Url());
  // The reloaded page shows the step where the run stands, with the time left to answer it.
  DialogShowing("Connect reference meter");
  EXPECT_NE(driver().TextOf("#dialog-timeout").find("Unanswered, the run is aborted in"),
            std::string::npos);
  driver().WaitFor(
      "return document.getElementById('run-state').textContent.includes('Live values paused');",
      "the live values said to be paused");
  Shot("run-joined-after-reload");
  driver().ClickOn("#dialog-ok");
  DialogShowing("Enter meter value");
  Answer("4.012");
  EXPECT_NE(DialogShowing("Done.").find("VAL.CURR.ADJUST: 4.000000 mA -> 4.012000 mA"),
            std::string::npos);
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
  // The menus asked for while the run held the device come once it has ended.
  driver().WaitFor("return document.body.dataset.ready === 'true';", "the page to be ready");
  ShowMenu("CURRENT OUTPUT");
  driver().WaitFor("return document.getElementById('run-state').hidden;",
                   "the live values flowing again");
}

TEST_F(BrowserRuns, AnyPageAnswersTheRunAndEveryPageFollowsIt) {
  StartTheCurrentTrim();
  OpenSecondPage();
  DialogShowing("Connect reference meter");
  driver().ClickOn("#dialog-ok");
  DialogShowing("Enter meter value");
  // The page that started the run follows the answer the other gave, and answers the next step.
  driver().SwitchTo(first_window_);
  DialogShowing("Enter meter value");
  Answer("4.012");
  DialogShowing("Done.");
  driver().SwitchTo(second_window_);
  DialogShowing("Done.");
}

TEST_F(BrowserRuns, AnAbortedTrimSaysSoAndWhatTheOutputIsLeftInAndOffersTheWayBack) {
  StartTheCurrentTrim(0.0);
  driver().ClickOn("#dialog-abort");
  DialogShowing("NOTE-Loop may be returned to automatic control");
  driver().ClickOn("#dialog-ok");
  driver().WaitFor("return document.getElementById('dialog-text').textContent === 'Aborted';",
                   "the run said aborted");
  // The post-edit actions went on and set the trim selection: the device holds 4 mA.
  EXPECT_EQ(DeviceNumber("CURROUTPADJSEL"), 1);
  EXPECT_NE(driver().TextOf("#dialog-left-in").find("fixed mode"), std::string::npos);
  Shot("trim-aborted-left-fixed");
  driver().ClickOn("#dialog-step");
  DialogShowing("NOTE-Loop may be returned to automatic control");
  driver().ClickOn("#dialog-ok");
  driver().WaitFor("return document.getElementById('dialog-text').textContent === 'Done.';",
                   "the way back done");
  EXPECT_EQ(Value("document.getElementById('dialog-left-in').textContent"), "");
  EXPECT_EQ(DeviceNumber("CURROUTPADJSEL"), 0);
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
}

TEST_F(BrowserRuns, AStepNobodyAnswersEndsTheRunAbortedAfterTheTimeOutThePageShows) {
  options_.reply_wait = std::chrono::seconds(2);
  StartTheCurrentTrim();
  EXPECT_NE(driver().TextOf("#dialog-timeout").find("aborted in"), std::string::npos);
  // The abort method's own message goes unanswered too.
  DialogShowing("NOTE-Loop may be returned to automatic control");
  driver().WaitFor("return document.getElementById('dialog-text').textContent === 'Aborted';",
                   "the run aborted unanswered");
  EXPECT_NE(driver().TextOf("#dialog-report").find("no answer in time"), std::string::npos);
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
}

// Edits the device did not take end in the words of their refusal, not "Done.".
struct RefusedEdit {
  const char* what;
  std::vector<std::string> sets;
  std::string menu;
  std::string variable;
  std::string entry;
  std::string words;
};

class BrowserRefusedEdit : public BrowserRuns, public testing::WithParamInterface<RefusedEdit> {};

TEST_P(BrowserRefusedEdit, EndsWithTheRefusal) {
  const RefusedEdit& c = GetParam();
  Open(c.sets);
  ShowMenu(c.menu);
  driver().ClickOn("#entries tr[data-name='" + c.variable + "'] button.edit");
  Answer(c.entry);
  driver().WaitFor(
      "return document.getElementById('dialog-text').textContent === " + json(c.words).dump() + ";",
      c.words);
  driver().ClickOn("#dialog-ok");
  WaitForDialogClosed();
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserRefusedEdit,
                         testing::Values(RefusedEdit{"a wrong access code",
                                                     {},
                                                     "OPERATION",
                                                     "HMIACCESSCODE",
                                                     "1234",
                                                     "Refused: the access code was not accepted"},
                                         RefusedEdit{"a value the device finds too high",
                                                     {"HMISTATELOCKING=2"},
                                                     "USER INTERFACE",
                                                     "HMIDAMPING",
                                                     "1000",
                                                     "Refused: Value was too high"}));

TEST_F(BrowserRuns, APageBeyondTheMostPagesIsToldAndJoinsWhenAPlaceFrees) {
  options_.max_streams = 1;
  Open();
  driver().WaitFor("return document.body.dataset.cycle !== undefined;", "the first page's values");
  OpenSecondPage();
  driver().WaitFor(
      "return document.getElementById('run-state').textContent.includes('joins when one "
      "closes');",
      "the second page told to wait");
  Shot("page-waits-for-a-place");
  driver().SwitchTo(first_window_);
  driver().CloseWindow();
  first_window_closed_ = true;
  driver().SwitchTo(second_window_);
  driver().WaitFor("return document.body.dataset.cycle !== undefined;",
                   "the second page's values once the first closed");
  EXPECT_TRUE(driver().Script("return document.getElementById('run-state').hidden;").get<bool>());
}

}  // namespace
