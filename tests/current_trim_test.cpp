// The current output trim and its abort method.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/method_fixture.h"

namespace {

using host::Variant;
using Strings = std::vector<std::string>;

// The texts the user may be shown; the tests compare fixture.user.shown against them.
constexpr const char* kNote = "NOTE-Loop may be returned to automatic control";
constexpr const char* kWarning = "WARN-Loop should be removed from automatic control";
constexpr const char* kConnect = "Connect reference meter";
constexpr const char* kEnter = "Enter meter value";

// The seven calls every run of TrimmCurrOutp1 begins with; its GetAbortFlag is the first read of
// the abort flag, which is why the counts in kAborts start at 7.
const Strings kPrologue = {"SetMaskedReaction", "SetReaction", "SetMaskedReaction2",
                           "SetReaction2",      "AssignLong",  "SendTransaction",
                           "GetAbortFlag"};
// A shown message or a prompt takes four calls, the last of them a read of the abort flag.
const Strings kMessageStep = {"ResolveText", "SetLocalVariables", "ShowMessage", "GetAbortFlag"};
const Strings kPromptStep = {"ResolveText", "SetLocalVariables", "PromptForValue", "GetAbortFlag"};

Strings Join(std::initializer_list<Strings> parts) {
  Strings joined;
  for (const Strings& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// One end point's branch: the warning, then AddAbortMethod, then the connect message, AssignFloat,
// the prompt, and AssignLong with SendTransaction to write the entry.
const Strings kTrimBranch = Join({{"GetIntegerValue"},
                                  kMessageStep,
                                  {"AddAbortMethod"},
                                  kMessageStep,
                                  {"AssignFloat"},
                                  kPromptStep,
                                  {"AssignLong", "SendTransaction", "GetAbortFlag"}});

// The selection is stored as a 16-bit integer, and the device starts with 3.5 in CURROUTPADJVAL.
struct TrimFixture : testing_support::MethodFixture {
  explicit TrimFixture(int selection) {
    model.SetValue("CURROUTPADJSEL", Variant::Integer(static_cast<std::int16_t>(selection)));
    device.values["CURROUTPADJVAL"] = Variant::Single(3.5F);
  }
};

TEST(CurrentTrim, SelectionOffShowsOnlyTheNote) {
  TrimFixture fixture(0);
  // Each run makes three GetIntegerValue calls; with selection 0 the note's message step comes
  // right after the first of them.
  EXPECT_EQ(
      fixture.Run("TrimmCurrOutp1"),
      Join({kPrologue, {"GetIntegerValue"}, kMessageStep, {"GetIntegerValue", "GetIntegerValue"}}));
  EXPECT_EQ(fixture.user.shown, (Strings{kNote}));
  // With selection 0 the adjust value is read once and never written.
  EXPECT_EQ(fixture.device.Read(), (Strings{"CURROUTPADJVAL"}));
  EXPECT_TRUE(fixture.device.Written().empty());
}

TEST(CurrentTrim, EachEndPointRunsOneBranchAndWritesTheEntry) {
  for (const auto& [selection, preset] : {std::pair{1, 4.0F}, std::pair{2, 20.0F}}) {
    SCOPED_TRACE(selection);
    TrimFixture fixture(selection);
    fixture.user.answers = {"4.02"};
    const Strings calls = fixture.Run("TrimmCurrOutp1");
    // Selection 1 runs the branch after the first GetIntegerValue and makes one more call after
    // it; selection 2 runs it after the second.
    const Strings expected =
        selection == 1 ? Join({kPrologue, {"GetIntegerValue"}, kTrimBranch, {"GetIntegerValue"}})
                       : Join({kPrologue, {"GetIntegerValue", "GetIntegerValue"}, kTrimBranch});
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddAbortMethod"), 1);
    EXPECT_EQ(fixture.user.shown, (Strings{kWarning, kConnect, kEnter}));
    ASSERT_EQ(fixture.user.prompted_with.size(), 1u);
    // The prompt starts from the end point's preset, 4.0 or 20.0, and the answer "4.02" is what
    // the device holds afterwards.
    EXPECT_EQ(fixture.user.prompted_with[0], Variant::Single(preset));
    EXPECT_EQ(fixture.device.Written(), (Strings{"CURROUTPADJVAL"}));
    EXPECT_EQ(fixture.device.values["CURROUTPADJVAL"], Variant::Single(4.02F));
  }
}

TEST(CurrentTrim, MessageStepsHandOverTheLocalsAndShowTheResolvedText) {
  TrimFixture fixture(1);
  fixture.user.answers = {"4"};
  fixture.Run("TrimmCurrOutp1");
  const Strings lines = fixture.Lines();
  const Strings step(lines.begin() + 9, lines.begin() + 13);
  // ResolveText gets the text together with its translations, separated by '|', and returns the
  // first part here; SetLocalVariables hands over the locals before ShowMessage shows that text.
  EXPECT_EQ(step, (Strings{
                      R"({"call": "ResolveText", "args": ["WARN-Loop should be removed from )"
                      R"(automatic control|fr|ATTENTION- Sortir la boucle du mode automatique)"
                      R"(|de|WARNUNG-Automat. Steuerg. sollte abgeschaltet werd|kt|.b.WARN )"
                      R"(.e.ru-puno o-tokonntoro-ruwo kaizyositekudasai"], "result": "WARN-Loop )"
                      R"(should be removed from automatic control"})",
                      R"({"call": "SetLocalVariables", "args": [{"status": 3, "disp_string1": )"
                      R"(60, "disp_string2": 60, "slen1": 60, "slen2": 60}]})",
                      R"({"call": "ShowMessage", "args": ["WARN-Loop should be removed from )"
                      R"(automatic control", 0]})",
                      R"({"call": "GetAbortFlag", "result": false})",
                  }));
  // The answer "4" reaches AssignFloat as the number 4.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      R"({"call": "AssignFloat", "args": ["CURROUTPADJVAL", 4]})"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      R"({"call": "PromptForValue", "args": ["Enter meter value", 0, )"
                      R"("CURROUTPADJVAL"]})"),
            lines.end());
}

TEST(CurrentTrim, TextsFollowTheHostsLanguage) {
  TrimFixture fixture(0);
  fixture.method_host.settings().language = "de";
  fixture.Run("TrimmCurrOutp1");
  // With the host's language set to "de", the note's German text is shown instead.
  EXPECT_EQ(fixture.user.shown, (Strings{"HINWEIS- Autom. Steuerg ev. wieder einschalten"}));
}

TEST(CurrentTrim, AnUnknownSelectionOnlyReadsTheAdjustValue) {
  // 5 matches none of the three checks, so only the prologue and the checks run and nothing is
  // shown.
  TrimFixture fixture(5);
  EXPECT_EQ(fixture.Run("TrimmCurrOutp1"),
            Join({kPrologue, {"GetIntegerValue", "GetIntegerValue", "GetIntegerValue"}}));
  EXPECT_TRUE(fixture.user.shown.empty());
}

// The note's message step as return_to_normal makes it, each call prefixed with that method's
// name.
const Strings kReturnToNormal = {"return_to_normal:ResolveText",
                                 "return_to_normal:SetLocalVariables",
                                 "return_to_normal:ShowMessage", "return_to_normal:GetAbortFlag"};

// One abort case: what labels it in SCOPED_TRACE, and returns_to_normal tells whether
// return_to_normal is listed by the time the flag is found raised.
struct AbortCase {
  const char* what;
  int selection;
  int abort_after;  // the read of the abort flag that first finds it raised
  bool returns_to_normal;
  std::size_t calls_before_abort;  // up to the read of the flag that finds it raised
};

// Counts traced: "at the connect message" with selection 2 is 7 for the prologue, 3
// GetIntegerValue calls, 4 for the warning, 1 for AddAbortMethod and 4 for the connect message, 19
// calls ending at the third flag read; only the cases past AddAbortMethod return to normal.
constexpr AbortCase kAborts[] = {
    {"at the first read", 2, 1, false, 7},
    {"at the note", 0, 2, false, 7 + 1 + 4},
    {"at the warning, before the abort method is added", 2, 2, false, 7 + 3 + 4},
    {"at the connect message", 2, 3, true, 7 + 3 + 4 + 1 + 4},
    {"at the prompt", 2, 4, true, 7 + 3 + 4 + 1 + 4 + 1 + 4},
    {"at the write", 1, 5, true, 7 + 2 + 4 + 1 + 4 + 1 + 4 + 3},
};

TEST(CurrentTrim, AnAbortEndsTheTrimAndRunsReturnToNormalOnlyOnceItIsListed) {
  for (const AbortCase& c : kAborts) {
    SCOPED_TRACE(c.what);
    TrimFixture fixture(c.selection);
    fixture.user.answers = {"20.1"};
    fixture.method_host.settings().abort_after = c.abort_after;
    const Strings calls = fixture.Run("TrimmCurrOutp1");
    ASSERT_GT(calls.size(), c.calls_before_abort);
    // Index calls_before_abort - 1 is the flag read that finds the abort raised, and the very next
    // call asks for the abort methods.
    EXPECT_EQ(calls[c.calls_before_abort - 1], "GetAbortFlag");
    EXPECT_EQ(calls[c.calls_before_abort], "GetAbortMethods");
    const Strings rest(calls.begin() + static_cast<std::ptrdiff_t>(c.calls_before_abort) + 1,
                       calls.end());
    EXPECT_EQ(rest, c.returns_to_normal ? kReturnToNormal : Strings{});
    const std::string listed = c.returns_to_normal ? R"(["return_to_normal"])" : "[]";
    // The result of GetAbortMethods lists return_to_normal only once AddAbortMethod has run.
    EXPECT_EQ(fixture.Lines()[c.calls_before_abort],
              R"({"call": "GetAbortMethods", "result": )" + listed + "}");
    if (c.returns_to_normal) {
      // return_to_normal's message is the note.
      EXPECT_EQ(fixture.user.shown.back(), kNote);
    }
  }
}

TEST(CurrentTrim, ReturnToNormalRunsWithItsOwnBuiltinsAndCarriesOnInAbort) {
  TrimFixture fixture(2);
  fixture.method_host.settings().abort_after = 3;
  fixture.Run("TrimmCurrOutp1");
  const Strings lines = fixture.Lines();
  ASSERT_GE(lines.size(), 2u);
  // return_to_normal's calls are tagged with its name; its own flag read still finds the abort
  // raised, and that read is the last call of the run.
  EXPECT_EQ(Strings(lines.end() - 2, lines.end()),
            (Strings{R"({"call": "ShowMessage", "args": ["NOTE-Loop may be returned to )"
                     R"(automatic control", 0], "method": "return_to_normal"})",
                     R"({"call": "GetAbortFlag", "result": true, "method": "return_to_normal"})"}));
  // return_to_normal hands over only its own two locals, not the trim's five.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      R"({"call": "SetLocalVariables", "args": [{"disp_string1": 60, "slen1": )"
                      R"(60}], "method": "return_to_normal"})"),
            lines.end());
  // The run hands out two distinct objects: the first carries return_to_normal as its abort
  // method, the second an empty list.
  const auto& handed_out = fixture.method_host.last_run();
  ASSERT_EQ(handed_out.size(), 2u);
  EXPECT_NE(handed_out[0], handed_out[1]);
  EXPECT_EQ(handed_out[0]->abort_methods(), (Strings{"return_to_normal"}));
  EXPECT_TRUE(handed_out[1]->abort_methods().empty());
}

TEST(CurrentTrim, ACancelledPromptAbortsWithoutWriting) {
  TrimFixture fixture(1);  // no answers: the user cancels the prompt
  const Strings calls = fixture.Run("TrimmCurrOutp1");
  EXPECT_TRUE(fixture.device.Written().empty());
  // The cancelled prompt comes after AddAbortMethod, so the run ends with GetAbortMethods and
  // return_to_normal's four calls, and nothing is written.
  EXPECT_EQ(Strings(calls.end() - 5, calls.end()), Join({{"GetAbortMethods"}, kReturnToNormal}));
}

TEST(CurrentTrim, InAbortTheTrimCarriesOnToItsEnd) {
  TrimFixture fixture(1);
  fixture.user.answers = {"3.98"};
  fixture.method_host.settings().abort_after = 1;
  // Executed in abort, the flag raised at its first read does not end the method: every call of
  // the branch runs and the answer 3.98 is written.
  const Strings calls = fixture.Execute("TrimmCurrOutp1", true);
  EXPECT_EQ(calls, Join({kPrologue, {"GetIntegerValue"}, kTrimBranch, {"GetIntegerValue"}}));
  EXPECT_EQ(fixture.device.values["CURROUTPADJVAL"], Variant::Single(3.98F));
}

TEST(CurrentTrim, ReturnToNormalStartedByNameShowsTheNoteOnly) {
  testing_support::MethodFixture fixture;
  // Started by name, return_to_normal is only the note's message step and exchanges nothing with
  // the device.
  EXPECT_EQ(fixture.Run("return_to_normal"), kMessageStep);
  EXPECT_EQ(fixture.user.shown, (Strings{kNote}));
  EXPECT_TRUE(fixture.device.exchanges.empty());
}

}  // namespace
