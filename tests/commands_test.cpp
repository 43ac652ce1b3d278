// The HART commands: number, operation, transactions with their data items, response codes,
// the process-value items of command 2 and the value items of the array-member commands, and
// what a recomputation replaces and what it adds to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kind_tables.h"
#include "hart/command_record.h"
#include "refhost/command_objects.h"
#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;

// A data item as text: "name", "name&248", "name[info,index]", "=254" for a constant, "-" for
// a reference left empty.
std::string Describe(const host::DataItemPtr& item) {
  // Anything that is not a RefDataItem, or has no type, renders as "?", which no expected list
  // contains.
  const auto* data = dynamic_cast<const refhost::RefDataItem*>(item.get());
  if (data == nullptr || !data->type) return "?";
  // A constant renders its value, or -1 if unset. A trailing "?" appears if it also carries a
  // mask, flag or reference.
  if (*data->type == host::kDataItemConstant) {
    const bool clean = !data->mask && !data->is_info && !data->is_index && !data->reference;
    return "=" + std::to_string(data->constant.value_or(-1)) + (clean ? "" : "?");
  }
  std::string text = data->reference ? refhost::NameOf(data->reference) : "-";
  // "?" marks a reference to something other than a variable, so such a reference can never match
  // an expected name.
  if (data->reference && refhost::KindOf(data->reference) != ItemKind::Variable) text += "?";
  // An unset mask stops the rendering with "&unset". A mask of 0 adds nothing, while
  // hardware_revision with mask 248 renders as "hardware_revision&248".
  if (!data->mask) return text + "&unset";
  if (*data->mask != 0) text += "&" + std::to_string(*data->mask);
  // Flags appear only when set, and a flag set to false shows as "info=false" or "index=false". So
  // "[info]" also proves that is_index was never set.
  if (data->is_info || data->is_index) {
    text += "[";
    if (data->is_info) text += *data->is_info ? "info" : "info=false";
    if (data->is_index)
      text += std::string(data->is_info ? "," : "") + (*data->is_index ? "index" : "index=false");
    text += "]";
  }
  return text;
}

// Renders a whole list. "no list" stands for a list that is null or not a RefDataItemList.
std::vector<std::string> Describe(const host::DataItemListPtr& list) {
  std::vector<std::string> items;
  const auto* data = dynamic_cast<const refhost::RefDataItemList*>(list.get());
  if (data == nullptr) return {"no list"};
  for (const auto& item : data->items) items.push_back(Describe(item));
  return items;
}

// at() throws std::out_of_range past the end, and the reference dynamic_cast throws std::bad_cast
// on a foreign type. The transaction list itself is dereferenced unchecked.
const refhost::RefTransaction& TransactionAt(const refhost::RefCommand& command,
                                             std::size_t position) {
  return dynamic_cast<const refhost::RefTransaction&>(
      *command.transactions->transactions.at(position));
}

// Each code renders as "code/type", with -1 for an unset field. For example, code 16 of type 4
// gives "16/4".
std::vector<std::string> Codes(const refhost::RefCommand& command) {
  std::vector<std::string> codes;
  const auto* list =
      dynamic_cast<const refhost::RefResponseCodeList*>(command.response_codes.get());
  if (list == nullptr) return {"no list"};
  for (const auto& code : list->codes) {
    const auto& c = dynamic_cast<const refhost::RefResponseCode&>(*code);
    codes.push_back(std::to_string(c.code.value_or(-1)) + "/" +
                    std::to_string(c.code_type.value_or(-1)));
  }
  return codes;
}

// Also checks that the help is empty. It returns "unset" when no description was set; the list
// pointer is dereferenced unchecked.
std::string Text(const refhost::RefCommand& command, std::size_t position) {
  const auto* list =
      dynamic_cast<const refhost::RefResponseCodeList*>(command.response_codes.get());
  const auto& code = dynamic_cast<const refhost::RefResponseCode&>(*list->codes.at(position));
  EXPECT_EQ(code.help, "");
  return code.description.value_or("unset");
}

class CommandsTest : public ::testing::Test {
 protected:
  std::shared_ptr<refhost::RefCommand> Compute(std::string_view name) {
    fixture.Compute(ItemKind::Command, name);
    return fixture.model.Find<refhost::RefCommand>(ItemKind::Command, name);
  }
  // A failed ASSERT in this helper ends only the helper, not the calling test. The failure is
  // still recorded with the variable name.
  void Set(std::string_view variable, host::Variant value) {
    ASSERT_TRUE(fixture.model.SetValue(variable, std::move(value))) << variable;
  }
  // The model's error log, in the order the errors were written.
  const std::vector<std::string>& Errors() const { return fixture.model.errors(); }

  testing_support::Fixture fixture;
};

struct CommandCase {
  const char* name;
  std::int32_t number;
  std::int32_t operation;
  std::vector<std::string> request;
  std::vector<std::string> reply;
  std::vector<std::string> codes;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

// The reply shared by commands 0 and 11. The third item is a constant, and two items carry masks.
const std::vector<std::string> kUniqueIdentifierReply = {"response_code",
                                                         "device_status",
                                                         "=254",
                                                         "manufacturer_id",
                                                         "device_type",
                                                         "request_preambles",
                                                         "universal_revision",
                                                         "transmitter_revision",
                                                         "software_revision",
                                                         "hardware_revision&248",
                                                         "physical_signaling_code&7",
                                                         "device_flags",
                                                         "device_id"};

// Two header items, then 25 status items numbered 0 through 24 inclusive, 27 items in all.
std::vector<std::string> TransmitterStatusReply() {
  std::vector<std::string> reply = {"response_code", "device_status"};
  for (int i = 0; i <= 24; ++i) reply.push_back("xmtr_specific_status_" + std::to_string(i));
  return reply;
}

class UniversalCommandTest : public CommandsTest,
                             public ::testing::WithParamInterface<CommandCase> {};

TEST_P(UniversalCommandTest, HasItsDataItemsAndResponseCodes) {
  const CommandCase& c = GetParam();
  // Command 2 resolves through the off collection: the values are all empty.
  const auto command = Compute(c.name);
  EXPECT_EQ(command->number, c.number);
  EXPECT_EQ(command->operation, c.operation);
  // ASSERT guards TransactionAt(0) below; each universal command has a single transaction,
  // numbered 0.
  ASSERT_EQ(command->transactions->transactions.size(), 1u);
  const auto& transaction = TransactionAt(*command, 0);
  EXPECT_EQ(transaction.number, 0);
  EXPECT_EQ(Describe(transaction.request), c.request);
  EXPECT_EQ(Describe(transaction.reply), c.reply);
  EXPECT_EQ(Codes(*command), c.codes);
  // A correct computation writes nothing to the error log.
  EXPECT_TRUE(Errors().empty());
}

// Reads use operation 0 and writes operation 1; commands 11 and 38 use 2. The response code lists
// differ per command, for example 2/3 and 5/6 for command 6 only.
INSTANTIATE_TEST_SUITE_P(
    Universal, UniversalCommandTest,
    ::testing::Values(
        CommandCase{
            "read_unique_identifier", 0, 0, {}, kUniqueIdentifierReply, {"0/0", "6/6", "16/4"}},
        CommandCase{"read_pv_current_and_percent_range",
                    2,
                    0,
                    {},
                    {"response_code", "device_status", "CURROUTPNOMINALCURR", "flow_percent_range"},
                    {"0/0", "6/6", "8/2", "16/4"}},
        CommandCase{"write_polling_address",
                    6,
                    1,
                    {"polling_address"},
                    {"response_code", "device_status", "polling_address"},
                    {"0/0", "2/3", "5/6", "6/6", "7/4", "16/4"}},
        CommandCase{"read_unique_identifier_with_tag",
                    11,
                    2,
                    {"tag"},
                    kUniqueIdentifierReply,
                    {"0/0", "5/6", "6/6", "16/4"}},
        CommandCase{"read_message",
                    12,
                    0,
                    {},
                    {"response_code", "device_status", "message"},
                    {"0/0", "6/6", "16/4"}},
        CommandCase{"read_tag_descriptor_date",
                    13,
                    0,
                    {},
                    {"response_code", "device_status", "tag", "descriptor", "date"},
                    {"0/0", "6/6", "16/4"}},
        CommandCase{"read_pv_output_info",
                    15,
                    0,
                    {},
                    {"response_code", "device_status", "ALARMSELECTCODEDUMMY", "transfer_function",
                     "dummy_unit[info]", "UPPERRANGEVALDUMMY", "LOWERRANGEVALDUMMY",
                     "CURROUTPTIMECONST", "write_protect", "private_label_distributor"},
                    {"0/0", "6/6", "16/4"}},
        CommandCase{"read_final_assembly_number",
                    16,
                    0,
                    {},
                    {"response_code", "device_status", "final_assembly_number"},
                    {"0/0", "6/6", "16/4"}},
        CommandCase{"write_message",
                    17,
                    1,
                    {"message"},
                    {"response_code", "device_status", "message"},
                    {"0/0", "5/6", "6/6", "7/4", "16/4"}},
        CommandCase{"write_tag_descriptor_date",
                    18,
                    1,
                    {"tag", "descriptor", "date"},
                    {"response_code", "device_status", "tag", "descriptor", "date"},
                    {"0/0", "5/6", "6/6", "7/4", "16/4"}},
        CommandCase{"write_final_assembly_number",
                    19,
                    1,
                    {"final_assembly_number"},
                    {"response_code", "device_status", "final_assembly_number"},
                    {"0/0", "5/6", "6/6", "7/4", "16/4"}},
        CommandCase{"reset_configuration_change_flag",
                    38,
                    2,
                    {},
                    {"response_code", "device_status"},
                    {"0/0", "6/6", "7/4", "16/4"}},
        CommandCase{"read_additional_transmitter_status",
                    48,
                    0,
                    {},
                    TransmitterStatusReply(),
                    {"0/0", "6/6", "8/2", "16/4"}}));

TEST_F(CommandsTest, NameRegisteredVariablesOnly) {
  // Walks the static records directly, without computing. Every data item whose source is a
  // variable must name an entry of the variable table.
  for (const hart::CommandRecord& record : hart::Commands()) {
    for (const hart::TransactionRecord& transaction : record.transactions) {
      for (const auto list : {transaction.request, transaction.reply}) {
        for (const hart::DataItemRecord& item : list) {
          if (item.source != hart::Source::Variable) continue;
          EXPECT_NE(frame::VariableTable().Find(item.variable), nullptr)
              << record.name << " " << item.variable;
        }
      }
    }
  }
  // Pins the record count at 17, so adding or dropping a record fails here.
  EXPECT_EQ(hart::Commands().size(), 17u);
}

TEST_F(CommandsTest, ShareResponseCodeTexts) {
  const auto read_pv = Compute("read_pv_current_and_percent_range");
  const auto status = Compute("read_additional_transmitter_status");
  const auto polling = Compute("write_polling_address");
  const auto write_member = Compute("write_member_of_array");
  // Positions index each command's code list. Position 2 of both read_pv and the status command is
  // 8/2, yet their texts differ, so texts depend on the command and not only on the code.
  EXPECT_EQ(Text(*read_pv, 2),
            "Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni "
            "siltupaisimasita");
  EXPECT_EQ(Text(*status, 2),
            "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to "
            "ziltukoutyuudesu");
  EXPECT_EQ(Text(*polling, 0),
            "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha "
            "arimasenn");
  EXPECT_EQ(Text(*polling, 1),
            "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu");
  EXPECT_EQ(Text(*polling, 2),
            "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes "
            "empfang|kt|tadasiku tuusinnsaremasenndesita");
  EXPECT_EQ(Text(*polling, 3),
            "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez."
            "Fehler|kt|fwi-rudodebaisu era-");
  EXPECT_EQ(Text(*polling, 4),
            "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|"
            "kakikomikinnsi mo-do");
  EXPECT_EQ(Text(*polling, 5),
            "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu");
  // Equal code and type share a text. Position 1 is 2/3 in both lists, write position 4 and
  // polling position 2 are both 5/6, and write position 6 and polling position 4 are both 7/4.
  EXPECT_EQ(Text(*write_member, 1), Text(*polling, 1));
  EXPECT_EQ(Text(*write_member, 2),
            "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu");
  EXPECT_EQ(Text(*write_member, 3),
            "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu");
  EXPECT_EQ(Text(*write_member, 4), Text(*polling, 2));
  // Position 5 is 6/3 here, while polling has 6/6 with another text, so the type also selects the
  // text.
  EXPECT_EQ(Text(*write_member, 5), "INVALID VALUE SELECTION");
  EXPECT_EQ(Text(*write_member, 6), Text(*polling, 4));
}

// Exact texts of the model's error log, compared verbatim.
const std::string kAnalogMissing =
    R"(00\\02\\0501\\UNIV5.DDL: 694, 94: reference evaluates to Nothing)";
const std::string kPercentMissing =
    R"(00\\02\\0501\\UNIV5.DDL: 694,131: reference evaluates to Nothing)";
const std::string kPrimaryMissing =
    R"(11\\53\\0501\\vh530501.ddl:1552, 30: reference evaluates to Nothing)";

// Command 2 as the host asks for it after a change of the assignment: dynamic_variables first.
struct ProcessValueCase {
  // Written to CURROUTPASSIGN before command 2 is computed.
  std::int32_t assignment;
  std::string collection;  // the collection whose members are read; empty: none
  std::vector<std::string> reply;
  std::vector<std::string> errors;
};

class ProcessValueTest : public CommandsTest,
                         public ::testing::WithParamInterface<ProcessValueCase> {};

TEST_P(ProcessValueTest, FollowsTheCurrentOutputAssignment) {
  const ProcessValueCase& c = GetParam();
  // The order matters: the assignment is set first, then dynamic_variables and the chosen
  // collection are computed, before the command reads them.
  Set("CURROUTPASSIGN", host::Variant::Long(c.assignment));
  fixture.Compute(ItemKind::ItemArray, "dynamic_variables");
  if (!c.collection.empty()) fixture.Compute(ItemKind::Collection, c.collection);
  // Enabled after the preparation, so only the command's own computation is journalled.
  fixture.model.journal().Enable();
  const auto command = Compute("read_pv_current_and_percent_range");
  EXPECT_EQ(Describe(TransactionAt(*command, 0).reply), c.reply);
  EXPECT_EQ(Errors(), c.errors);
  EXPECT_EQ(Codes(*command).size(), 4u);

  // The members are looked up in the collection of the assignment, once for each item.
  std::size_t lookups = 0;
  // For the empty name this lookup may find nothing. That is fine, because the ASSERT below runs
  // only when a lookup was journalled.
  const auto collection =
      fixture.model.Find<refhost::RefCollection>(ItemKind::Collection, c.collection);
  for (const refhost::JournalEntry& entry : fixture.model.journal().entries()) {
    if (entry.call != "Kernel.GetCollectionMember") continue;
    ++lookups;
    ASSERT_TRUE(collection);
    EXPECT_EQ(std::get<refhost::ObjectId>(entry.args.at(0)), collection->id());
  }
  // Two lookups, one for ANALOG_VALUE and one for PERCENT_RANGE, when a collection is assigned,
  // and none otherwise.
  EXPECT_EQ(lookups, c.collection.empty() ? 0u : 2u);
}

// With no collection for assignment 3, an error about the primary value comes first. The percent
// error precedes the analog one because the reply is written from its end.
INSTANTIATE_TEST_SUITE_P(
    Assignments, ProcessValueTest,
    ::testing::Values(
        ProcessValueCase{
            0,
            "off_collection",
            {"response_code", "device_status", "CURROUTPNOMINALCURR", "flow_percent_range"},
            {}},
        ProcessValueCase{
            2,
            "massflow_collection",
            {"response_code", "device_status", "CURROUTPNOMINALCURR", "flow_percent_range"},
            {}},
        // The totalizer's collection has neither member; the reply is written from its end.
        ProcessValueCase{100,
                         "totsum1_collection",
                         {"response_code", "device_status", "-", "-"},
                         {kPercentMissing, kAnalogMissing}},
        ProcessValueCase{3,
                         "",
                         {"response_code", "device_status", "-", "-"},
                         {kPrimaryMissing, kPercentMissing, kAnalogMissing}}));

TEST_F(CommandsTest, RefusesAProcessValueThatIsNoVariable) {
  // massflow_collection as a host might hold it: its analog value names a menu.
  auto& classes = fixture.model.Classes();
  const auto collection =
      fixture.model.Find<refhost::RefCollection>(ItemKind::Collection, "massflow_collection");
  // Replaces the computed members with a hand-built list through the host classes, so ANALOG_VALUE
  // can point at a menu.
  collection->members = classes.NewCollectionMemberList();
  for (const auto& [name, target, kind] :
       {std::tuple{"ANALOG_VALUE", "hot_key", ItemKind::Menu},
        std::tuple{"PERCENT_RANGE", "flow_percent_range", ItemKind::Variable}}) {
    auto member = classes.NewCollectionMember();
    member->MemberName(name);
    auto reference = classes.NewItemReference();
    reference->SetReference(target, kind);
    member->SetReference(reference);
    collection->members->Add(member);
  }
  // Marked computed, so the command reads the hand-built members set up above.
  refhost::StateOf(collection)->computed = true;
  Set("CURROUTPASSIGN", host::Variant::Long(2));

  const auto command = Compute("read_pv_current_and_percent_range");
  // Only the analog item is left empty: PERCENT_RANGE still resolves. One "must evaluate to
  // variable" error is logged instead of a "Nothing" error.
  EXPECT_EQ(
      Describe(TransactionAt(*command, 0).reply),
      (std::vector<std::string>{"response_code", "device_status", "-", "flow_percent_range"}));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{
                R"(00\\02\\0501\\UNIV5.DDL: 694, 94: reference must evaluate to variable)"});
}

// Builds an expected error for a given source line, always at column 27. For example, Missing(712)
// ends in "712, 27: reference evaluates to Nothing".
std::string Missing(int line) {
  return R"(11\\53\\0501\\vh530501.ddl: )" + std::to_string(line) +
         ", 27: reference evaluates to Nothing";
}

// The array-member commands, each transaction as "number: request | reply".
struct MemberCase {
  const char* what;
  const char* command;
  // Index variables and the integers written to them before the command is computed.
  std::vector<std::pair<const char*, std::int16_t>> indices;
  std::vector<std::string> transactions;
  std::vector<std::string> errors;
};

void PrintTo(const MemberCase& c, std::ostream* out) {
  *out << c.what;
}

// Joins with single spaces, with no leading space. For example, {"a","=1"} gives "a =1".
std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

class MemberCommandTest : public CommandsTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberCommandTest, CarriesTheSelectedParameter) {
  const MemberCase& c = GetParam();
  for (const auto& [variable, index] : c.indices) Set(variable, host::Variant::Integer(index));
  const auto command = Compute(c.command);
  std::vector<std::string> transactions;
  // Every transaction is rendered, so a transaction left over from an earlier computation would
  // show up too.
  for (std::size_t i = 0; i < command->transactions->transactions.size(); ++i) {
    const auto& transaction = TransactionAt(*command, i);
    // The number is -1 when unset. Each line reads as "number: request | reply".
    transactions.push_back(std::to_string(transaction.number.value_or(-1)) + ": " +
                           Join(Describe(transaction.request)) + " | " +
                           Join(Describe(transaction.reply)));
  }
  EXPECT_EQ(transactions, c.transactions);
  EXPECT_EQ(Errors(), c.errors);
}

// Every reply repeats the index variable, flagged info and index, then varSubIdx and dummy_unit
// flagged info, then the value item. The arguments are spliced by literal concatenation, so they
// must be string literals.
#define DDC_REPLY(index, value) \
  "response_code device_status " index "[info,index] varSubIdx[info] dummy_unit[info] " value

// A read computes four transactions, numbered 1 to 4, each requesting its own constant. Each
// unresolved value leaves "-" and logs one error, and a write logs one error each for its request
// and its reply.
INSTANTIATE_TEST_SUITE_P(
    ArrayMembers, MemberCommandTest,
    ::testing::Values(
        MemberCase{"read, every parameter present",
                   "read_member_of_array",
                   {{"varIdx11", 1646}, {"varIdx12", 2}, {"varIdx13", 2}, {"varIdx14", 2}},
                   {"1: varIdx11[info,index] =1 | " DDC_REPLY("varIdx11", "HMIACCESSCODE"),
                    "2: varIdx12[info,index] =2 | " DDC_REPLY("varIdx12", "HWBLOCKTABLEENTRY2"),
                    "3: varIdx13[info,index] =3 | " DDC_REPLY("varIdx13", "HWBLOCKTABLEENTRY3"),
                    "4: varIdx14[info,index] =4 | " DDC_REPLY("varIdx14", "HWBLOCKTABLEENTRY4")},
                   {}},
        MemberCase{"read, numbers that no array lists",
                   "read_member_of_array",
                   {{"varIdx11", 2}, {"varIdx12", 2}, {"varIdx13", 1646}, {"varIdx14", 3}},
                   {"1: varIdx11[info,index] =1 | " DDC_REPLY("varIdx11", "-"),
                    "2: varIdx12[info,index] =2 | " DDC_REPLY("varIdx12", "HWBLOCKTABLEENTRY2"),
                    "3: varIdx13[info,index] =3 | " DDC_REPLY("varIdx13", "-"),
                    "4: varIdx14[info,index] =4 | " DDC_REPLY("varIdx14", "-")},
                   {Missing(634), Missing(670), Missing(688)}},
        MemberCase{
            "write, present",
            "write_member_of_array",
            {{"varIdx11", 8319}},
            {"1: varIdx11[info,index] =1 dummy_unit[info] PROCPARALOWFLOWCUTONVAL | " DDC_REPLY(
                "varIdx11", "PROCPARALOWFLOWCUTONVAL")},
            {}},
        MemberCase{"write, missing: request and reply each log",
                   "write_member_of_array",
                   {{"varIdx11", 11144}},
                   {"1: varIdx11[info,index] =1 dummy_unit[info] - | " DDC_REPLY("varIdx11", "-")},
                   {Missing(712), Missing(721)}},
        MemberCase{
            "second array read, present",
            "read_member_of_array_2",
            {{"varIdx21", 11144}},
            {"1: varIdx21[info,index] =1 | " DDC_REPLY("varIdx21", "AMPCORIOLISPARADSPMODETOT")},
            {}},
        MemberCase{"second array read, missing",
                   "read_member_of_array_2",
                   {{"varIdx21", 1646}},
                   {"1: varIdx21[info,index] =1 | " DDC_REPLY("varIdx21", "-")},
                   {Missing(755)}},
        MemberCase{
            "second array write, present",
            "write_member_of_array_2",
            {{"varIdx21", 630}},
            {"1: varIdx21[info,index] =1 dummy_unit[info] MEASVARVOLFLOWCYCASSIGN | " DDC_REPLY(
                "varIdx21", "MEASVARVOLFLOWCYCASSIGN")},
            {}},
        MemberCase{"second array write, missing",
                   "write_member_of_array_2",
                   {{"varIdx21", 617}},
                   {"1: varIdx21[info,index] =1 dummy_unit[info] - | " DDC_REPLY("varIdx21", "-")},
                   {Missing(779), Missing(788)}}));

#undef DDC_REPLY

// Both arrays use the same lists: read commands 174 and 176 use operation 0, and writes 175 and
// 177 use operation 1.
TEST_F(CommandsTest, ListResponseCodesByOperation) {
  const std::vector<std::string> read = {"0/0", "2/3", "5/6", "6/3"};
  const std::vector<std::string> write = {"0/0", "2/3", "3/3", "4/3", "5/6", "6/3", "7/4"};
  for (const auto& [name, number, operation, codes] :
       {std::tuple{"read_member_of_array", 174, 0, read},
        std::tuple{"write_member_of_array", 175, 1, write},
        std::tuple{"read_member_of_array_2", 176, 0, read},
        std::tuple{"write_member_of_array_2", 177, 1, write}}) {
    const auto command = Compute(name);
    EXPECT_EQ(command->number, number);
    EXPECT_EQ(command->operation, operation);
    EXPECT_EQ(Codes(*command), codes) << name;
  }
}

TEST_F(CommandsTest, AddTransactionsAndReplaceTheOtherLists) {
  Set("varIdx11", host::Variant::Integer(1646));
  const auto command = Compute("write_member_of_array");
  const auto first_codes = command->response_codes;
  const auto& first = TransactionAt(*command, 0);
  const auto first_request = first.request;

  // The second computation uses another index, so the new transaction can be told apart by its
  // value item.
  Set("varIdx11", host::Variant::Integer(868));
  Compute("write_member_of_array");
  // Transactions accumulate across computations: two here after two computations.
  ASSERT_EQ(command->transactions->transactions.size(), 2u);
  // The response code list is a new object but still holds the seven write codes, so it was
  // replaced, not appended to.
  EXPECT_NE(command->response_codes, first_codes);
  EXPECT_EQ(Codes(*command).size(), 7u);
  // The earlier transaction is left as it was; the new one has lists of its own.
  EXPECT_EQ(first.request, first_request);
  EXPECT_EQ(Describe(first.request).back(), "HMIACCESSCODE");
  const auto& second = TransactionAt(*command, 1);
  EXPECT_NE(second.request, first.request);
  EXPECT_NE(second.reply, first.reply);
  EXPECT_EQ(Describe(second.request).back(), "SYSUNITMASSFLOW");
  EXPECT_EQ(Describe(second.reply).back(), "SYSUNITMASSFLOW");
  // Four request items (varIdx11, =1, dummy_unit and the value) and six reply items (two headers,
  // varIdx11, varSubIdx, dummy_unit and the value).
  EXPECT_EQ(Describe(second.request).size(), 4u);
  EXPECT_EQ(Describe(second.reply).size(), 6u);
}

TEST_F(CommandsTest, WriteEachListFromItsLastItem) {
  // Fetched before computing; the ASSERT at the end checks that the lookup found it.
  const auto command =
      fixture.model.Find<refhost::RefCommand>(ItemKind::Command, "reset_configuration_change_flag");
  fixture.model.journal().Enable();
  Compute("reset_configuration_change_flag");
  std::vector<std::string> lines;
  for (const refhost::JournalEntry& entry : fixture.model.journal().entries()) {
    // Skips the compute call itself and every call on HostClasses, keeping only the calls that set
    // up the command.
    if (entry.call == "Host.Compute" || entry.call.rfind("HostClasses.", 0) == 0) continue;
    std::string line = entry.call;
    for (const refhost::JournalArg& arg : entry.args) {
      // Only Variant arguments are appended. Text goes in as is, and numbers go in as long, for
      // example "Command.Number 38".
      if (const auto* value = std::get_if<host::Variant>(&arg)) {
        line += " " + (value->type() == host::Variant::Type::Text
                           ? value->AsText()
                           : std::to_string(static_cast<long>(value->ToNumber())));
      }
    }
    lines.push_back(line);
  }
  // Each data item is set up as type, reference, Reference, mask, and then added to its list,
  // before the next item starts.
  const std::vector<std::string> item_then_add = {
      "DataItem.Type 1", "ItemReference.SetReference device_status 0", "DataItem.Reference",
      "DataItem.Mask 0", "DataItemList.Add 1 0"};
  std::vector<std::string> expected = {"Command.Number 38",    "Command.Operation 2",
                                       "Command.Transactions", "Transaction.Number 0",
                                       "Transaction.Request",  "Transaction.Reply"};
  expected.insert(expected.end(), item_then_add.begin(), item_then_add.end());
  // device_status is added before response_code, so the reply is written from its last item. The
  // empty request gets no calls.
  expected.insert(expected.end(), {"DataItem.Type 1", "ItemReference.SetReference response_code 0",
                                   "DataItem.Reference", "DataItem.Mask 0", "DataItemList.Add 1 0",
                                   "TransactionList.Add", "Command.ResponseCodes"});
  // Codes follow the list order 0/0, 6/6, 7/4 and 16/4.
  for (const auto& [code, type] : {std::pair{0, 0}, {6, 6}, {7, 4}, {16, 4}}) {
    expected.push_back("ResponseCode.Code " + std::to_string(code));
    expected.push_back("ResponseCode.CodeType " + std::to_string(type));
    expected.push_back("ResponseCode.Description");
    // The trailing space comes from the empty help text joined after a space.
    expected.push_back("ResponseCode.Help ");
    expected.push_back("ResponseCodeList.Add");
  }
  ASSERT_GE(lines.size(), expected.size());
  // Descriptions are compared elsewhere; here only the call.
  for (std::string& line : lines) {
    // Cuts each description line down to its call name, since the texts vary with the code.
    if (line.rfind("ResponseCode.Description", 0) == 0) line = "ResponseCode.Description";
  }
  EXPECT_EQ(lines, expected);
  ASSERT_TRUE(command);
}

// Uses index 630, which the second array has, so every item of the reply is written.
TEST_F(CommandsTest, SetInfoBeforeIndexAndNeverAFalseFlag) {
  Set("varIdx21", host::Variant::Integer(630));
  fixture.model.journal().Enable();
  Compute("read_member_of_array_2");
  std::vector<std::string> flags;
  for (const refhost::JournalEntry& entry : fixture.model.journal().entries()) {
    if (entry.call != "DataItem.IsInfo" && entry.call != "DataItem.IsIndex") continue;
    // Every flag call passes true, so no flag is ever written as false.
    EXPECT_TRUE(std::get<host::Variant>(entry.args.at(0)).AsBoolean());
    // Drops the 9-character "DataItem." prefix, leaving "IsInfo" or "IsIndex".
    flags.push_back(entry.call.substr(9));
  }
  // The request's varIdx21, then the reply from its end: dummy_unit, varSubIdx, varIdx21.
  EXPECT_EQ(flags, (std::vector<std::string>{"IsInfo", "IsIndex", "IsInfo", "IsInfo", "IsInfo",
                                             "IsIndex"}));
}

}  // namespace
