// The runs of `ddhost ui`'s host: one run at a time whoever starts it, its steps answered by any
// page, and a step nobody answers ending the run.

#include <gtest/gtest.h>

#include <barrier>
#include <memory>
#include <thread>

#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/ui_host.h"

namespace {

using ddhost::web::DialogReply;
using ddhost::web::UiHost;
using nlohmann::json;

class UiHostRuns : public testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void Start(std::vector<std::string> sets) {
    ddhost::DeviceStateOptions state;
    state.sets = std::move(sets);
    // The device's process runs, so that its outputs and their status follow what is written.
    state.time.at = 0.0;
    session_ = std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, state);
  }

  // Waits for the run to show a step, or to end; the step or the result.
  static json NextStep(UiHost& host) {
    for (;;) {
      json step = host.dialog().Current(std::chrono::milliseconds(2000));
      if (step.value("state", "") != "busy") return step;
    }
  }

  // Answers each step with `reply` until the run ends; its result.
  static json Result(UiHost& host, const DialogReply& reply) {
    for (;;) {
      const json step = NextStep(host);
      if (step.value("state", "") == "done") return step;
      host.dialog().Reply(reply);
    }
  }

  std::unique_ptr<ddhost::Session> session_;
};

// Two starts released at the same instant (a double submit): one run starts, the other is told
// that one runs; never two threads for one run.
TEST_F(UiHostRuns, TwoStartsAtOnceStartOneRun) {
  UiHost host(*session_, {.reply_wait = std::chrono::seconds(30)});
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    std::barrier start_line(2);
    bool started[2] = {false, false};
    auto start = [&](int which) {
      start_line.arrive_and_wait();
      // The method shows a message, so the first run still holds the device when the second
      // asks.
      started[which] = host.StartMethod("return_to_normal", ddhost::Language::English);
    };
    std::thread first(start, 0);
    std::thread second(start, 1);
    first.join();
    second.join();
    ASSERT_NE(started[0], started[1]) << "round " << round;
    ASSERT_EQ(NextStep(host).value("state", ""), "message") << "round " << round;
    ASSERT_TRUE(host.dialog().Reply(DialogReply{}));
    ASSERT_EQ(NextStep(host).value("state", ""), "done") << "round " << round;
  }
}

TEST_F(UiHostRuns, AStepNobodyAnswersEndsTheRunAbortedAfterItsTimeOut) {
  UiHost host(*session_, {.reply_wait = std::chrono::seconds(1)});
  ASSERT_TRUE(host.StartMethod("return_to_normal", ddhost::Language::English, "Back to normal"));
  const json step = NextStep(host);
  EXPECT_EQ(step.value("state", ""), "message");
  EXPECT_LE(step.value("answer_within_s", 99), 1);
  EXPECT_EQ(step["run"].value("title", ""), "Back to normal");
  json result = step;
  while (result.value("state", "") != "done") result = NextStep(host);
  EXPECT_EQ(result.value("outcome", ""), "Aborted") << result.dump();
  EXPECT_NE(result.value("error", "").find("no answer in time"), std::string::npos)
      << result.dump();
}

// How a run through the page ended, in the words `ddhost run` and `ddhost edit` use.
struct PageRunCase {
  const char* what;
  std::vector<std::string> sets;
  ddhost::web::EditRequest edit;
  DialogReply reply;  // to every step
  std::string outcome;
  bool left_fixed;  // the output is left fixed, and the page is offered the way back
};

class UiHostOutcome : public UiHostRuns, public testing::WithParamInterface<PageRunCase> {};

TEST_P(UiHostOutcome, IsStatedAsItIs) {
  const PageRunCase& c = GetParam();
  Start(c.sets);
  UiHost host(*session_, {.reply_wait = std::chrono::seconds(30)});
  ASSERT_TRUE(host.StartEdits({c.edit}, ddhost::Language::English));
  const json result = Result(host, c.reply);
  EXPECT_EQ(result.value("outcome", ""), c.outcome) << c.what << result.dump();
  EXPECT_EQ(result.contains("left_in"), c.left_fixed) << c.what << result.dump();
  if (c.left_fixed && result.contains("left_in")) {
    EXPECT_EQ(result["left_in"]["step"].value("variable", ""), "CURROUTPADJSEL") << c.what;
    EXPECT_EQ(result["left_in"]["step"].value("value", ""), "0") << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiHostOutcome,
    testing::Values(PageRunCase{"an aborted trim leaves the loop current fixed",
                                {"HMISTATELOCKING=2"},
                                {"CURROUTPADJSEL", "1"},
                                {.abort = true},
                                "Aborted",
                                true},
                    PageRunCase{"the trim's end point set back",
                                {"HMISTATELOCKING=2", "CURROUTPADJSEL=1"},
                                {"CURROUTPADJSEL", "0"},
                                {},
                                "Done.",
                                false},
                    PageRunCase{"a wrong access code",
                                {},
                                {"HMIACCESSCODE", "1234"},
                                {},
                                "Refused: the access code was not accepted",
                                false},
                    PageRunCase{"a value too high",
                                {"HMISTATELOCKING=2"},
                                {"HMIDAMPING", "1000"},
                                {},
                                "Refused: Value was too high",
                                false}));

}  // namespace
