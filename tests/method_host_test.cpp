// Our host's side of method runs: the run's view of values, exchanges with the device, the abort
// flag, status values, user entries and the trace.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "refhost/command_definitions.h"
#include "refhost/host_classes.h"
#include "support/method_fixture.h"

namespace {

using host::Variant;
using Strings = std::vector<std::string>;

// Builtins handed out outside a started run, as when a host calls the body entry itself.
struct BuiltinsFixture : testing_support::MethodFixture {
  // Every test makes its own fixture, so the model, device and method_host settings that these
  // builtins use start fresh each time.
  BuiltinsFixture() : builtins(model.GetBuiltins(nullptr, "probe")) {}
  host::MethodBuiltinsPtr builtins;
};

// Example: the model holds Integer(617) and the run assigns 1646. Reads through the builtins give
// 1646, but the model keeps 617 until SaveValues. After that it holds Long(1646), which is the
// type of the assign call, not of the old value.
TEST(MethodHost, AssignmentsAreSeenByReadsAndSendsAndKeptOnlyBySaveValues) {
  BuiltinsFixture fixture;
  auto& b = *fixture.builtins;
  fixture.model.SetValue("varIdx11", Variant::Integer(617));
  fixture.device.values["HMIACCESSCODE"] = Variant::Long(4711);

  b.AssignLong("varIdx11", 1646);
  EXPECT_EQ(b.GetIntegerValue("varIdx11"), 1646);
  EXPECT_EQ(fixture.model.Value("varIdx11"), Variant::Integer(617));
  // Command 174, transaction 1 makes exactly one exchange, and that exchange names HMIACCESSCODE
  // rather than the index variable the run assigned.
  b.SendTransaction(174, 1);
  ASSERT_EQ(fixture.device.exchanges.size(), 1u);
  EXPECT_EQ(fixture.device.exchanges[0].parameter, "HMIACCESSCODE");
  // The exchange leaves the device's values as they were, apart from the reply.
  EXPECT_EQ(fixture.model.Value("varIdx11"), Variant::Integer(617));
  // The reply's value 4711 reaches the model itself, whereas the run's own assignment to varIdx11
  // does not.
  EXPECT_EQ(fixture.model.Value("HMIACCESSCODE"), Variant::Long(4711));

  b.AssignFloat("CURROUTPADJVAL", 4.5F);
  b.AssignInteger("HMISTATELOCKING", 2);
  // Copies the run's current value of HMISTATELOCKING (2), not the model's empty value.
  b.AssignFromVariable("HMIACCESSCODECOUNTER", "HMISTATELOCKING");
  EXPECT_EQ(b.GetFloatValue("CURROUTPADJVAL"), 4.5);
  EXPECT_EQ(b.GetIntegerValue("HMIACCESSCODECOUNTER"), 2);
  EXPECT_TRUE(fixture.model.Value("CURROUTPADJVAL").IsEmpty());

  b.SaveValues();
  // Each saved value takes the type of its assign call: AssignLong gives Long, AssignFloat gives
  // Single, and AssignInteger gives Integer.
  EXPECT_EQ(fixture.model.Value("varIdx11"), Variant::Long(1646));
  EXPECT_EQ(fixture.model.Value("CURROUTPADJVAL"), Variant::Single(4.5F));
  EXPECT_EQ(fixture.model.Value("HMIACCESSCODECOUNTER"), Variant::Integer(2));
}

// Builtins destroyed without SaveValues leave the model untouched, and a later run sees none of
// their assignments.
TEST(MethodHost, AssignmentsOfAnUnfinishedRunAreDropped) {
  testing_support::MethodFixture fixture;
  {
    auto builtins = fixture.model.GetBuiltins(nullptr, "probe");
    builtins->AssignInteger("HMISTATELOCKING", 3);
  }
  EXPECT_TRUE(fixture.model.Value("HMISTATELOCKING").IsEmpty());
  auto next = fixture.model.GetBuiltins(nullptr, "probe");
  // An empty value reads as 0.
  EXPECT_EQ(next->GetIntegerValue("HMISTATELOCKING"), 0);
  // An assignment to a name the model lacks is not kept, and reading that name also gives 0.
  next->AssignInteger("no such variable", 3);
  EXPECT_EQ(next->GetIntegerValue("no such variable"), 0);
}

// The device answers 1 for HMISTATELOCKING, and that answer overwrites the run's assigned 3.
// Status 64 has no abort configured, so the flag stays down and the communication status reads 0.
TEST(MethodHost, AReplyReplacesTheRunsAssignmentAndTheStatusBytesAreStored) {
  BuiltinsFixture fixture;
  auto& b = *fixture.builtins;
  fixture.device.values["HMISTATELOCKING"] = Variant::Integer(1);
  fixture.device.device_status = 64;
  b.AssignInteger("HMISTATELOCKING", 3);
  b.AssignLong("varIdx11", 1648);
  b.SendTransaction(174, 1);
  EXPECT_EQ(b.GetIntegerValue("HMISTATELOCKING"), 1);
  EXPECT_EQ(b.GetStatusValue("device_status"), 64);
  EXPECT_EQ(b.GetStatusValue("__ZAV__LASTCOMMUNICATIONSTATUS"), 0);
  EXPECT_FALSE(b.GetAbortFlag());

  // The settings' status_values are consulted on each read, so setting one here changes what
  // GetStatusValue returns after the exchange.
  fixture.method_host.settings().status_values["device_status"] = 1;
  EXPECT_EQ(b.GetStatusValue("device_status"), 1);
}

TEST(MethodHost, ASilentDeviceAbortsAndChangesNoValue) {
  BuiltinsFixture fixture;
  auto& b = *fixture.builtins;
  // Response-code aborts are off here, so the flag raised below can only come from the missing
  // answer.
  fixture.method_host.settings().abort_on_response_code = false;
  fixture.device.values["HMISTATELOCKING"] = Variant::Integer(1);
  fixture.device.silent_at = 1;
  b.AssignLong("varIdx11", 1648);
  b.SendTransaction(174, 1);
  EXPECT_TRUE(b.GetAbortFlag());
  // The unanswered exchange writes nothing into the model, and it leaves a nonzero communication
  // status.
  EXPECT_TRUE(fixture.model.Value("HMISTATELOCKING").IsEmpty());
  EXPECT_NE(b.GetStatusValue("__ZAV__LASTCOMMUNICATIONSTATUS"), 0);
}

// Codes are served in order: the first send gets 0, which never aborts, and the second gets 6,
// which aborts only when the setting is true. A fresh fixture per pass keeps the flag from
// carrying over.
TEST(MethodHost, ResponseCodesAbortAsTheSettingSays) {
  for (const bool abort : {true, false}) {
    BuiltinsFixture fixture;
    fixture.method_host.settings().abort_on_response_code = abort;
    fixture.device.response_codes = {0, 6};
    fixture.builtins->SendCommand(38);
    EXPECT_FALSE(fixture.builtins->GetAbortFlag());
    fixture.builtins->SendCommand(38);
    EXPECT_EQ(fixture.builtins->GetAbortFlag(), abort);
  }
}

// Which outcomes of a send end the run: the host's settings, unless the sending body's reaction
// settings take that byte themselves; a send that gets no answer always does.
TEST(MethodHost, ReactionSettingsDecideWhichOutcomesEndTheRun) {
  using Reactions = std::function<void(host::MethodBuiltins&)>;
  const Reactions none = [](host::MethodBuiltins&) {};
  // Taking the response codes needs both calls: reaction 0 and a mask of 255 with value 0. The
  // cases below show that reaction 0 alone, a mask of 15 or a reaction of 1 still leaves refusals
  // ending the run.
  const Reactions take_codes = [](host::MethodBuiltins& b) {
    b.SetReaction(0);
    b.SetMaskedReaction(255, 0);
  };
  // The same pair for the device status byte, here called mask first.
  const Reactions take_status = [](host::MethodBuiltins& b) {
    b.SetMaskedReaction2(255, 0);
    b.SetReaction2(0);
  };
  const Reactions take_both = [&](host::MethodBuiltins& b) {
    take_codes(b);
    take_status(b);
  };
  struct Case {
    const char* what;
    Reactions reactions;
    std::int32_t response_code;
    std::uint8_t device_status;
    bool silent;
    // Expected value of the abort flag after the single send.
    bool ends;
  };
  const Case cases[] = {
      {"no setting: a refusal", none, 7, 0, false, true},
      {"no setting: a status bit the host acts on", none, 0, 128, false, true},
      {"no setting: a status bit the host leaves alone", none, 0, 64, false, false},
      {"codes taken: a refusal", take_codes, 16, 0, false, false},
      {"codes taken: a status bit the host acts on", take_codes, 0, 128, false, true},
      {"status taken: the status bit", take_status, 0, 128, false, false},
      {"status taken: a refusal", take_status, 7, 0, false, true},
      {"both taken: a refusal with the status bit", take_both, 7, 128, false, false},
      {"both taken: no answer", take_both, 0, 0, true, true},
      {"reaction 0 alone", [](host::MethodBuiltins& b) { b.SetReaction(0); }, 7, 0, false, true},
      {"masked reaction over part of the bits",
       [](host::MethodBuiltins& b) {
         b.SetReaction(0);
         b.SetMaskedReaction(15, 0);
       },
       7, 0, false, true},
      {"a reaction other than 0",
       [](host::MethodBuiltins& b) {
         b.SetReaction(1);
         b.SetMaskedReaction(255, 0);
       },
       7, 0, false, true},
      {"the reaction set anew after taking the codes",
       [&](host::MethodBuiltins& b) {
         take_codes(b);
         // A later SetReaction(1) overrides the reaction 0 set by take_codes, so refusals end the
         // run again.
         b.SetReaction(1);
       },
       7, 0, false, true},
  };
  for (const Case& c : cases) {
    BuiltinsFixture fixture;
    // Bit 128 is the status bit the host acts on. Bit 64, used in the table, is one it leaves
    // alone.
    fixture.method_host.settings().abort_on_device_status = 128;
    fixture.device.response_codes = {c.response_code};
    fixture.device.device_status = c.device_status;
    if (c.silent) fixture.device.silent_at = 1;
    c.reactions(*fixture.builtins);
    auto status = fixture.model.classes().NewMethodBuffer();
    // Three elements: the response code goes into 0 and the device status into 1.
    status->SetSize(3);
    fixture.builtins->SendCommandWithStatus(38, status);
    EXPECT_EQ(fixture.builtins->GetAbortFlag(), c.ends) << c.what;
    // What the body takes reaches it through the status buffer.
    if (!c.silent) {
      EXPECT_EQ(status->Element(0), c.response_code) << c.what;
      EXPECT_EQ(status->Element(1), c.device_status) << c.what;
    }
  }
}

TEST(MethodHost, TheRunKnowsWhichExchangeRaisedTheAbortFlag) {
  BuiltinsFixture fixture;
  // The sends get codes 0, 7 and 3 in turn. The second send, exchange 1 counting from zero, raises
  // the flag. The third refusal does not move the record, so the first raising exchange is the one
  // kept.
  fixture.device.response_codes = {0, 7, 3};
  // The refhost state is reached through dynamic_cast on a reference, which throws if the builtins
  // are of another type.
  auto& run = dynamic_cast<refhost::RefMethodBuiltins&>(*fixture.builtins).state();
  fixture.builtins->SendCommand(38);
  EXPECT_FALSE(run.aborting_exchange());
  fixture.builtins->SendCommand(38);
  fixture.builtins->SendCommand(38);
  EXPECT_EQ(run.aborting_exchange(), 1u);

  BuiltinsFixture after_reads;
  // Here the flag rises on the first read, before any send. The later refusal then records no
  // aborting exchange, because the flag was not raised by an exchange.
  after_reads.method_host.settings().abort_after = 1;
  after_reads.device.response_codes = {7};
  EXPECT_TRUE(after_reads.builtins->GetAbortFlag());
  after_reads.builtins->SendCommand(38);
  EXPECT_FALSE(
      dynamic_cast<refhost::RefMethodBuiltins&>(*after_reads.builtins).state().aborting_exchange());
}

TEST(MethodHost, SendCommandWithStatusFillsTheStatusBuffer) {
  BuiltinsFixture fixture;
  fixture.method_host.settings().abort_on_response_code = false;
  fixture.device.response_codes = {7};
  fixture.device.device_status = 64;
  auto status = fixture.model.classes().NewMethodBuffer();
  status->SetSize(3);
  fixture.builtins->SendCommandWithStatus(38, status);
  EXPECT_EQ(status->Element(0), 7);
  EXPECT_EQ(status->Element(1), 64);
  // Element 2 is not filled by the exchange and stays 0.
  EXPECT_EQ(status->Element(2), 0);
  EXPECT_EQ(fixture.device.exchanges.at(0).command, 38);
}

TEST(MethodHost, TheAbortFlagRisesAtTheConfiguredReadAndStays) {
  BuiltinsFixture fixture;
  // abort_after counts reads of the flag: reads 1 and 2 give false, read 3 gives true, and every
  // later read stays true.
  fixture.method_host.settings().abort_after = 3;
  Strings seen;
  for (int read = 0; read < 4; ++read) {
    seen.push_back(fixture.builtins->GetAbortFlag() ? "true" : "false");
  }
  EXPECT_EQ(seen, (Strings{"false", "false", "true", "true"}));

  BuiltinsFixture raised;
  // RaiseAbort sets the flag at once, without any read count.
  raised.method_host.RaiseAbort();
  EXPECT_TRUE(raised.builtins->GetAbortFlag());
}

TEST(MethodHost, AbortMethodsComeBackAsMethodReferencesInOrder) {
  BuiltinsFixture fixture;
  fixture.builtins->AddAbortMethod("return_to_normal");
  fixture.builtins->AddAbortMethod("SetOpMode");
  Strings names;
  // Each returned reference is of kind Method and keeps its name, in the order the names were
  // added.
  for (const auto& reference : fixture.builtins->GetAbortMethods()) {
    EXPECT_EQ(reference->Kind(), host::ItemKind::Method);
    names.push_back(reference->Name());
  }
  EXPECT_EQ(names, (Strings{"return_to_normal", "SetOpMode"}));
}

TEST(MethodHost, ReactionsAreRecorded) {
  BuiltinsFixture fixture;
  fixture.builtins->SetMaskedReaction(255, 0);
  fixture.builtins->SetReaction2(4);
  // Each reaction kind is recorded on its own. Kinds never called stay empty rather than 0.
  const auto& ours = dynamic_cast<const refhost::RefMethodBuiltins&>(*fixture.builtins);
  EXPECT_EQ(ours.reactions().masked, (std::pair{255, 0}));
  EXPECT_EQ(ours.reactions().plain2, 4);
  EXPECT_FALSE(ours.reactions().plain);
  EXPECT_FALSE(ours.reactions().masked2);
}

TEST(MethodHost, IntegerReadsTruncateAndHoldToTheRange) {
  struct Case {
    Variant value;
    std::int16_t expected;
  };
  // Doubles truncate toward zero, values outside the int16 range clamp to its ends, NaN and an
  // empty value give 0, and text is parsed as a number.
  const Case cases[] = {
      {Variant::Double(3.9), 3},
      {Variant::Double(-3.9), -3},
      {Variant::Long(40000), 32767},
      {Variant::Double(-1e9), -32768},
      {Variant::Double(std::nan("")), 0},
      {Variant::Text("12"), 12},
      {Variant(), 0},
      {Variant::Byte(200), 200},
  };
  for (const Case& c : cases) EXPECT_EQ(refhost::ToInteger16(c.value), c.expected);
}

TEST(MethodHost, EntriesTakeTheTypeOfTheCurrentValue) {
  struct Case {
    const char* entry;
    Variant current;
    std::optional<Variant> expected;
  };
  // The entry is parsed as the type of the current value. Numeric entries ignore surrounding
  // spaces, while text is kept verbatim. Entries that do not parse or that overflow the type, such
  // as 1e39 for a Single or 256 for a Byte, give nullopt. With no current value, a whole number
  // becomes Long, a decimal becomes Double and anything else becomes Text.
  const Case cases[] = {
      {"4.02", Variant::Single(4), Variant::Single(4.02F)},
      {" 20 ", Variant::Single(4), Variant::Single(20)},
      {"1e39", Variant::Single(4), std::nullopt},
      {"abc", Variant::Single(4), std::nullopt},
      {"", Variant::Double(1), std::nullopt},
      {"nan", Variant::Double(1), std::nullopt},
      {"7", Variant::Byte(1), Variant::Byte(7)},
      {"256", Variant::Byte(1), std::nullopt},
      {"-2", Variant::Integer(1), Variant::Integer(-2)},
      {"2.5", Variant::Integer(1), std::nullopt},
      {"70000", Variant::Long(1), Variant::Long(70000)},
      {"0", Variant::Boolean(true), Variant::Boolean(false)},
      {"12", Variant(), Variant::Long(12)},
      {"1.5", Variant(), Variant::Double(1.5)},
      {"tag 1", Variant(), Variant::Text("tag 1")},
      {" 12 ", Variant::Text("x"), Variant::Text(" 12 ")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refhost::ParseEntry(c.entry, c.current), c.expected) << c.entry;
}

TEST(MethodHost, TheComponentDefinesTheCommandWithTheRunsIndex) {
  // The transaction's value item is defined from the run's varIdx11 (1646), not the model's 617.
  // The other index variables are set so that lookup succeeds and raises no model errors.
  BuiltinsFixture fixture;
  fixture.model.SetValue("varIdx11", Variant::Integer(617));
  // The other index variables hold the one number their tables list.
  for (const char* index : {"varIdx12", "varIdx13", "varIdx14"}) {
    fixture.model.SetValue(index, Variant::Integer(2));
  }
  fixture.builtins->AssignLong("varIdx11", 1646);
  fixture.builtins->SendTransaction(175, 1);
  EXPECT_EQ(fixture.device.exchanges.at(0).defined_value_item, "HMIACCESSCODE");
  EXPECT_TRUE(fixture.model.errors().empty());
  EXPECT_EQ(fixture.model.Value("varIdx11"), Variant::Integer(617));
}

TEST(CommandDefinitions, ATransactionIsDigestedInListOrder) {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  // NewCommand returns the host interface, and the cast reaches the refhost fields that
  // DefinitionOf reads.
  auto command = std::static_pointer_cast<refhost::RefCommand>(classes.NewCommand());
  command->Number(38);
  command->Operation(host::kOperationCommand);
  auto transaction = classes.NewTransaction();
  transaction->Number(0);
  auto reply = classes.NewDataItemList();
  auto constant = classes.NewDataItem();
  constant->Type(host::kDataItemConstant);
  constant->Constant(254);
  auto status = classes.NewDataItem();
  status->Type(host::kDataItemReference);
  auto reference = classes.NewItemReference();
  reference->SetReference("device_status", host::ItemKind::Variable);
  status->Reference(reference);
  status->Mask(0xF8);
  status->IsInfo(true);
  reply->Add(constant, 1, 0);
  reply->Add(status, 1, 0);
  transaction->Reply(reply);
  transaction->Request(classes.NewDataItemList());
  command->Transactions()->Add(transaction);
  auto codes = classes.NewResponseCodeList();
  auto code = classes.NewResponseCode();
  code->Code(16);
  code->Description("Access restricted|de|Zugriff eingeschr");
  codes->Add(code);
  command->ResponseCodes(codes);

  // Only transaction 0 exists, so asking for transaction 1 gives no definition.
  EXPECT_FALSE(refhost::DefinitionOf(*command, 1));
  const auto definition = refhost::DefinitionOf(*command, 0);
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->number, 38);
  EXPECT_EQ(definition->operation, host::kOperationCommand);
  EXPECT_TRUE(definition->request.empty());
  ASSERT_EQ(definition->reply.size(), 2u);
  // The referenced item keeps its variable name, its 0xF8 mask and its info flag, and it has no
  // constant.
  EXPECT_EQ(definition->reply[0].variable, "device_status");
  EXPECT_EQ(definition->reply[0].mask, 0xF8);
  EXPECT_TRUE(definition->reply[0].is_info);
  EXPECT_FALSE(definition->reply[0].constant);
  EXPECT_EQ(definition->reply[1].constant, 254);
  // The description comes back whole, with no language part selected. A code with no entry gives
  // nothing.
  EXPECT_EQ(refhost::ResponseCodeText(*command, 16), "Access restricted|de|Zugriff eingeschr");
  EXPECT_FALSE(refhost::ResponseCodeText(*command, 7));
}

TEST(CommandDefinitions, RecomputingReplacesTheTransactionsTheHostHeld) {
  testing_support::Fixture fixture;
  auto command =
      fixture.model.Find<refhost::RefCommand>(host::ItemKind::Command, "write_member_of_array");
  // Recompute rebuilds the command's transactions, so one added by hand in between is gone after
  // the second call.
  refhost::Recompute(fixture.model, command);
  const std::size_t computed = command->transactions->transactions.size();
  command->transactions->Add(fixture.model.classes().NewTransaction());
  refhost::Recompute(fixture.model, command);
  EXPECT_EQ(command->transactions->transactions.size(), computed);
}

TEST(MethodTrace, LinesAreJsonWithArgsOnlyWhenGiven) {
  refhost::TraceEntry entry{.method = "return_to_normal",
                            .call = "ShowMessage",
                            .args = {std::string("a \"b\" \\ c\nd\x01 ü"), std::int64_t{0}},
                            .result = std::nullopt};
  EXPECT_EQ(entry.ToJson(), R"({"call": "ShowMessage", "args": ["a \"b\" \\ c\nd\u0001 ü", 0], )"
                            R"("method": "return_to_normal"})");
  const refhost::TraceEntry numbers{
      .call = "X",
      .args = {0.1, static_cast<double>(0.1F), std::numeric_limits<double>::infinity(), 4.0, 1e21},
      .result = std::vector<std::string>{}};
  // Doubles print in shortest round-trip form. A float's 0.1 widened to double shows its full
  // digits, infinity becomes null, 4.0 prints as 4, and an empty result prints as []. Fields that
  // were never set are left out.
  EXPECT_EQ(numbers.ToJson(),
            R"({"call": "X", "args": [0.1, 0.10000000149011612, null, 4, 1e+21], "result": []})");
  EXPECT_EQ(refhost::TraceEntry{.call = "SaveValues"}.ToJson(), R"({"call": "SaveValues"})");
}

}  // namespace
