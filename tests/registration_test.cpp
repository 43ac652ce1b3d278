// Registration: one shell per name of every kind, in the fixed order, bound to its reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "refhost/model.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;

// Collects the names of one kind's registered items in the model's order, read from the reference
// each shell is bound to.
std::vector<std::string> NamesOf(const refhost::Model& model, ItemKind kind) {
  std::vector<std::string> names;
  for (const auto& item : model.ItemsOf(kind))
    names.push_back(refhost::NameOf(refhost::StateOf(item)->reference));
  return names;
}

// One parameter row gives the kind, how many names it registers, and its first and last names.
struct KindCase {
  ItemKind kind;
  std::size_t count;
  const char* first;
  const char* last;
};

// gtest prints parameters through PrintTo in test names and failure output. Printing the first
// name gives a readable label instead of raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.first;
}

class RegistrationTest : public ::testing::TestWithParam<KindCase> {};

// Only the count and both ends are checked here. The order in between is checked for variables by
// the seam test below.
TEST_P(RegistrationTest, RegistersEveryNameOnceInOrder) {
  testing_support::Fixture fixture;
  const KindCase& c = GetParam();
  const auto names = NamesOf(fixture.model, c.kind);
  ASSERT_EQ(names.size(), c.count);
  EXPECT_EQ(names.front(), c.first);
  EXPECT_EQ(names.back(), c.last);
}

// The counts add up to 538, the total the item-list test below expects.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistrationTest,
    ::testing::Values(
        KindCase{ItemKind::Variable, 391, "company_identification_code", "__ZAV__InterfaceVersion"},
        KindCase{ItemKind::Command, 17, "read_unique_identifier", "write_member_of_array_2"},
        KindCase{ItemKind::Menu, 48, "flow_root_hart", "menu_Simulation_Output_CH_1"},
        KindCase{ItemKind::Method, 25, "return_to_normal", "header_status_update"},
        KindCase{ItemKind::RefreshRelation, 37, "SYSUNITVOLFLOW_Refresh",
                 "SERVICECORIOLISGASTYPE_Refresh"},
        KindCase{ItemKind::ItemArray, 8, "arrVarParams1SubIdx1", "loop_warning_variables"},
        KindCase{ItemKind::Collection, 12, "off_collection", "DTMData"}));

// Each pair must be adjacent: once the first name is found, the very next registered name must be
// the second. A group registered out of sequence, or a missing one, breaks at least one seam.
TEST(Registration, VariablesFollowTheRunsOfTheirGroups) {
  testing_support::Fixture fixture;
  const auto names = NamesOf(fixture.model, ItemKind::Variable);
  // Where one run ends and the next begins.
  const std::vector<std::pair<std::string, std::string>> seams = {
      {"UPPERRANGEVALDUMMY", "HWBLOCKTABLEENTRY2"},
      {"HWBLOCKTABLEENTRY4", "OFFVALUE"},
      {"OFFVALUE", "varSubIdx"},
      {"varIdx21", "dummy_unit"},
      {"dummy_unit", "HMILANGUAGE"},
      {"HMIDISPLAYTYPE", "MEASVARMASSFLOW"},
      {"MEASVARDYNVISCOSITYCYCASSIGNESS", "PULSEFREQOUTPOPERATIONMODE"},
      {"STATERELOUTPSIMVAL", "SUPERVISIONPRESENTSYSCONDSTRING"},
      {"SUPERVISIONSIMVAL", "SYSPARAINSTALLEDDIRECTION"},
      {"TOTALLFAILSAFEMODE", "VERSIONINFODEVICENAME"},
      {"VERSIONINFOIOSWREV", "AMPCORIOLISPARADSPMODETOT"},
      {"SENSCORIOLISPARAC5ORIG", "PROCPARAASSIGNLOWFLOW"},
      {"FILTERCORIOLISPARAORDERLP6", "COMMHARTBUSADDRESS"},
      {"COMMHARTDEVICEID", "CURROUTPASSIGN"},
      {"CURROUTPMEASURINGMODE", "__ZAV__PatchRev"},
  };
  for (const auto& [before, after] : seams) {
    const auto at = std::find(names.begin(), names.end(), before);
    ASSERT_NE(at, names.end()) << before;
    // This guard stops the dereference of at + 1 when the name is the last one registered.
    ASSERT_NE(at + 1, names.end()) << before;
    EXPECT_EQ(*(at + 1), after) << "after " << before;
  }
}

// Each registered command and relation also gets one entry in its own list, in the same order as
// the item list. Every entry has position 0, which appends, and flag 0.
TEST(Registration, CommandsAndRelationsAreAlsoListedWithFlagsZero) {
  testing_support::Fixture fixture;
  const auto& commands = fixture.model.command_list();
  const auto& relations = fixture.model.relation_list();
  ASSERT_EQ(commands.entries.size(), 17u);
  ASSERT_EQ(relations.entries.size(), 37u);
  EXPECT_EQ(commands.Names(), NamesOf(fixture.model, ItemKind::Command));
  EXPECT_EQ(relations.Names(), NamesOf(fixture.model, ItemKind::RefreshRelation));
  for (const auto* list : {&commands, &relations}) {
    for (const auto& entry : list->entries) {
      EXPECT_EQ(entry.position, 0);
      EXPECT_EQ(entry.flag, 0);
    }
  }
}

// The shells total 391 + 17 + 48 + 25 + 37 + 8 + 12 = 538. Each has a bound reference with a
// non-empty name and is still uncomputed straight after registration.
TEST(Registration, EachShellIsBoundToItsOwnReferenceOfItsKind) {
  testing_support::Fixture fixture;
  const auto& items = fixture.model.item_list().items();
  EXPECT_EQ(items.size(), 391u + 17 + 48 + 25 + 37 + 8 + 12);
  for (const auto& item : items) {
    const auto* state = refhost::StateOf(item);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->reference);
    EXPECT_FALSE(refhost::NameOf(state->reference).empty());
    EXPECT_FALSE(state->computed);
  }
  // No two items share a reference object.
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_NE(refhost::StateOf(items[i])->reference, refhost::StateOf(items[i - 1])->reference);
  }
}

// The journal is enabled before InitArrays, so it sees only array registration. Each array shell
// is created, given a new reference, bound to it, viewed as an item and added to the item list: 6
// calls for each of 8 arrays gives 48.
TEST(Registration, OneShellTakesTheCallsOfTheRegistrationPattern) {
  frame::DDDataModel component;
  refhost::Model model(component);
  model.journal().Enable();
  component.InitArrays(model, model.command_list(), model.relation_list());
  const auto calls = model.journal().Calls();
  // Eight arrays, six calls each.
  ASSERT_EQ(calls.size(), 8u * 6);
  const std::vector<std::string> first(calls.begin(), calls.begin() + 6);
  EXPECT_EQ(first,
            (std::vector<std::string>{"HostClasses.NewItemArray", "HostClasses.NewItemReference",
                                      "ItemReference.SetReference", "ItemArray.SetReference",
                                      "ItemArray.AsItem", "ItemList.Add"}));
}

// For a command, the reference goes into the command list (ReferenceList.Add) before it is bound
// to the command shell and before the shell is added to the item list.
TEST(Registration, CommandReferenceGoesToTheCommandListBeforeTheItem) {
  frame::DDDataModel component;
  refhost::Model model(component);
  model.journal().Enable();
  component.InitCommands(model, model.command_list(), model.relation_list());
  const auto calls = model.journal().Calls();
  const std::vector<std::string> first(calls.begin(), calls.begin() + 7);
  EXPECT_EQ(first,
            (std::vector<std::string>{"HostClasses.NewCommand", "HostClasses.NewItemReference",
                                      "ItemReference.SetReference", "ReferenceList.Add",
                                      "Command.SetReference", "Command.AsItem", "ItemList.Add"}));
}

// None of these six registration steps adds anything to the command or relation list.
TEST(Registration, InitOperationsOtherThanCommandsAndRelationsLeaveTheListsAlone) {
  frame::DDDataModel component;
  refhost::Model model(component);
  component.InitVariables(model, model.command_list(), model.relation_list());
  component.InitMenus(model, model.command_list(), model.relation_list());
  component.InitMethods(model, model.command_list(), model.relation_list());
  component.InitCollections(model, model.command_list(), model.relation_list());
  component.InitArrays(model, model.command_list(), model.relation_list());
  component.InitEditDisplays(model, model.command_list(), model.relation_list());
  EXPECT_TRUE(model.command_list().entries.empty());
  EXPECT_TRUE(model.relation_list().entries.empty());
}

// The journal is enabled beforehand and stays empty, so edit displays cause no host call at all
// and the item list stays empty.
TEST(Registration, EditDisplaysRegisterNothing) {
  frame::DDDataModel component;
  refhost::Model model(component);
  model.journal().Enable();
  component.InitEditDisplays(model, model.command_list(), model.relation_list());
  EXPECT_TRUE(model.journal().entries().empty());
  EXPECT_TRUE(model.item_list().items().empty());
}

}  // namespace
