// Menus: labels, entries in order with their flags, conditional entries read afresh, entries
// found through dynamic_variables and DTMData, and a new entry list on every computation.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "presentation/menu_record.h"
#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;
using host::Variant;
using Names = std::vector<std::string>;
using Values = std::vector<std::pair<const char*, int>>;

// Describe indexes this array by the integer value of an entry's kind, so its order must follow
// ItemKind's numbering. Positions 6 and 7 print as "?", and a kind past position 9 would read
// outside the array.
constexpr const char* kKindNames[] = {"variable", "command", "menu", "edit display", "method",
                                      "relation", "?",       "?",    "array",        "collection"};

// Each test gets its own fixture object, because gtest constructs a new MenuTest for every test.
// Menu state, values, the journal and the error log therefore start fresh each time.
class MenuTest : public ::testing::Test {
 protected:
  std::shared_ptr<refhost::RefMenu> Compute(std::string_view name) {
    // EXPECT rather than ASSERT, so a failed computation is reported with the menu's name and the
    // helper still returns whatever Find gives.
    EXPECT_TRUE(fixture.model.Compute(ItemKind::Menu, name)) << name;
    return fixture.model.Find<refhost::RefMenu>(ItemKind::Menu, name);
  }
  static const std::vector<host::MenuItemPtr>& Entries(const refhost::RefMenu& menu) {
    // The cast on a reference throws std::bad_cast when the entry list is of another class, so a
    // wrong list type fails the test instead of being read.
    return dynamic_cast<const refhost::RefMenuItemList&>(*menu.items).entries;
  }
  static const refhost::RefMenuItem& Entry(const refhost::RefMenu& menu, std::size_t position) {
    // at() throws std::out_of_range for a position past the end, so a list shorter than a test
    // expects fails loudly.
    return dynamic_cast<const refhost::RefMenuItem&>(*Entries(menu).at(position));
  }
  // The names the entries refer to, "" for an empty reference.
  static Names NamesOf(const refhost::RefMenu& menu) {
    Names names;
    for (std::size_t i = 0; i < Entries(menu).size(); ++i) {
      const auto& reference = Entry(menu, i).reference;
      // Pushing "" keeps each name at its entry's position, so the vector can be compared whole
      // against an expected list.
      names.push_back(reference ? refhost::NameOf(reference) : "");
    }
    return names;
  }
  // One entry as "name (kind) flags", flags written as the component set them.
  static std::string Describe(const refhost::RefMenuItem& entry) {
    std::string text = entry.reference ? refhost::NameOf(entry.reference) : "<empty>";
    if (entry.reference) {
      text += " (";
      text += kKindNames[static_cast<int>(refhost::KindOf(entry.reference))];
      text += ')';
    }
    // Display value is checked before read only, which fixes the word order. A flag that was never
    // set adds nothing, one set to false adds " NOT", and one set to true adds its word. For
    // example, tag with display value true and read only unset gives "tag (variable) display
    // value".
    for (const auto& [flag, word] : {std::pair{host::kMenuItemDisplayValue, " display value"},
                                     std::pair{host::kMenuItemReadOnly, " read only"}}) {
      if (const auto value = entry.flags.Get(flag)) text += *value ? word : " NOT";
    }
    return text;
  }
  // One Describe line per entry, in list order, so whole menus compare as vectors of strings.
  static Names Described(const refhost::RefMenu& menu) {
    Names lines;
    for (std::size_t i = 0; i < Entries(menu).size(); ++i)
      lines.push_back(Describe(Entry(menu, i)));
    return lines;
  }
  void Set(const Values& values) {
    for (const auto& [name, value] : values) {
      // An ASSERT inside a helper only returns from Set, so the calling test goes on after a
      // rejected value, with the failure recorded.
      ASSERT_TRUE(fixture.model.SetValue(name, Variant::Long(value))) << name;
    }
  }
  // The journal without object ids, so that a sequence of calls can be compared as text.
  Names Journal() {
    Names lines;
    for (const std::string& line : fixture.model.journal().Lines()) {
      // Every "#" followed by digits collapses to "#". For example, "Menu#12.Items(#13)" becomes
      // "Menu#.Items(#)", so runs that allocate different ids still compare equal.
      lines.push_back(std::regex_replace(line, std::regex("#[0-9]+"), "#"));
    }
    return lines;
  }

  // The current output's assignment decides element 1 of dynamic_variables; the host computes
  // the array again when it changes, and so does this.
  void AssignCurrentOutput(int code) {
    Set({{"CURROUTPASSIGN", code}});
    fixture.model.Compute(ItemKind::ItemArray, "dynamic_variables");
  }
  // New messages in the error log since `before` of them.
  Names ErrorsSince(std::size_t before) const {
    const auto& all = fixture.model.errors();
    // before must not exceed the current number of messages, or the iterator arithmetic runs past
    // the end.
    return Names(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  // Item arrays and collections in states their own catalogue never yields, laid out by hand;
  // marked as computed, the Kernel hands them over as they stand.
  template <typename T>
  std::shared_ptr<T> Prepared(ItemKind kind, std::string_view name) {
    auto item = fixture.model.Find<T>(kind, name);
    refhost::StateOf(item)->computed = true;
    return item;
  }
  host::ItemReferencePtr Reference(std::string_view name, ItemKind kind) {
    host::ItemReferencePtr reference = fixture.model.classes().NewItemReference();
    reference->SetReference(name, kind);
    return reference;
  }
  // Replaces the array's element list with a new one holding only the given index/collection
  // pairs. An empty list leaves the array with no elements at all.
  void SetElements(std::string_view array,
                   std::initializer_list<std::pair<std::int16_t, const char*>> collections) {
    auto item = Prepared<refhost::RefItemArray>(ItemKind::ItemArray, array);
    item->elements = fixture.model.classes().NewItemArrayElementList();
    for (const auto& [index, collection] : collections) {
      auto element = fixture.model.classes().NewItemArrayElement();
      element->ElementIndex(index);
      element->SetReference(Reference(collection, ItemKind::Collection));
      item->elements->Add(element, 0, 0);
    }
  }
  // kind defaults to Variable, so a two-field initialiser such as {"DIGITAL_UNITS", "dummy_unit"}
  // names a variable.
  struct Member {
    const char* name;
    const char* target;
    ItemKind kind = ItemKind::Variable;
  };
  // Replaces the collection's whole member list. Any member not passed here no longer exists for
  // later computations.
  void SetMembers(std::string_view collection, std::initializer_list<Member> members) {
    auto item = Prepared<refhost::RefCollection>(ItemKind::Collection, collection);
    item->members = fixture.model.classes().NewCollectionMemberList();
    for (const Member& member : members) {
      auto entry = fixture.model.classes().NewCollectionMember();
      entry->MemberName(member.name);
      entry->SetReference(Reference(member.target, member.kind));
      item->members->Add(entry);
    }
  }

  testing_support::Fixture fixture;
};

// ---------------------------------------------------------------------------------------------
// Conditional entries across the device states that decide them.

struct ConditionCase {
  // Label shown by PrintTo when a case fails.
  const char* what;
  // Applied after kBaseline, so a name given here overrides its baseline value.
  Values values;
  const char* menu;
  // Exact number of entries the computed menu must have.
  std::size_t count;
  // Names that must appear among the entries. absent lists names that must not appear.
  Names present;
  Names absent;
};

// gtest calls this to print the parameter in failure messages, in place of a byte dump.
void PrintTo(const ConditionCase& c, std::ostream* out) {
  *out << c.menu << ": " << c.what;
}

// All blocks fitted, no totalizer assigned, customer access, current output off.
const Values kBaseline = {{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72},
                          {"HWBLOCKTABLEENTRY4", 76}, {"TOTASSIGN1", 0},
                          {"TOTASSIGN2", 0},          {"HMISTATELOCKING", 1},
                          {"CURROUTPASSIGN", 0}};

class ConditionalEntries : public MenuTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionalEntries, FollowTheCurrentValues) {
  const ConditionCase& c = GetParam();
  // Order matters: the baseline goes in first so that the case's own values win. For example, "no
  // pulse/frequency output" turns HWBLOCKTABLEENTRY2 from 68 into 69.
  Set(kBaseline);
  Set(c.values);
  const auto menu = Compute(c.menu);
  const Names names = NamesOf(*menu);
  EXPECT_EQ(names.size(), c.count);
  for (const std::string& name : c.present) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " missing";
  }
  for (const std::string& name : c.absent) {
    EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name << " shown";
  }
}

const Names kHardwareMenus = {"pulseFreqOutpBlock7_Menu", "stateRelOutpBlock6_Menu",
                              "stateInpBlock6_Menu"};

// Counts on the main menu start at 18 with the baseline. Each removed hardware entry takes off
// one, and all three take off three (15). Access level 2 or 3 adds the service entry (19), and
// either totalizer assignment adds the totalizer entry (19). Both totalizers together with service
// access give 20. The root menus drop the main menu when a block entry is 255 but keep it when
// entries are 0. currOutpBlock7_Menu shows CURROUTPASSIGN only at level 2, not at 3.
INSTANTIATE_TEST_SUITE_P(
    MenuTree, ConditionalEntries,
    ::testing::Values(
        ConditionCase{"all blocks fitted",
                      {},
                      "MainMenuTavorin40_Menu",
                      18,
                      kHardwareMenus,
                      {"totBlock52_Menu", "serviceBlock5_Menu"}},
        ConditionCase{"no pulse/frequency output",
                      {{"HWBLOCKTABLEENTRY2", 69}},
                      "MainMenuTavorin40_Menu",
                      17,
                      {"stateRelOutpBlock6_Menu", "stateInpBlock6_Menu"},
                      {"pulseFreqOutpBlock7_Menu"}},
        ConditionCase{"no relay output",
                      {{"HWBLOCKTABLEENTRY3", 255}},
                      "MainMenuTavorin40_Menu",
                      17,
                      {"pulseFreqOutpBlock7_Menu", "stateInpBlock6_Menu"},
                      {"stateRelOutpBlock6_Menu"}},
        ConditionCase{"no status input",
                      {{"HWBLOCKTABLEENTRY4", 0}},
                      "MainMenuTavorin40_Menu",
                      17,
                      {"pulseFreqOutpBlock7_Menu", "stateRelOutpBlock6_Menu"},
                      {"stateInpBlock6_Menu"}},
        ConditionCase{
            "no block fitted",
            {{"HWBLOCKTABLEENTRY2", 255}, {"HWBLOCKTABLEENTRY3", 255}, {"HWBLOCKTABLEENTRY4", 255}},
            "MainMenuTavorin40_Menu",
            15,
            {},
            kHardwareMenus},
        ConditionCase{"locked",
                      {{"HMISTATELOCKING", 0}},
                      "MainMenuTavorin40_Menu",
                      18,
                      {},
                      {"serviceBlock5_Menu"}},
        ConditionCase{"service access",
                      {{"HMISTATELOCKING", 2}},
                      "MainMenuTavorin40_Menu",
                      19,
                      {"serviceBlock5_Menu"},
                      {}},
        ConditionCase{"administrator access",
                      {{"HMISTATELOCKING", 3}},
                      "MainMenuTavorin40_Menu",
                      19,
                      {"serviceBlock5_Menu"},
                      {}},
        ConditionCase{"second totalizer assigned",
                      {{"TOTASSIGN2", 3}},
                      "MainMenuTavorin40_Menu",
                      19,
                      {"totBlock52_Menu"},
                      {}},
        ConditionCase{"first totalizer assigned",
                      {{"TOTASSIGN1", 1}},
                      "MainMenuTavorin40_Menu",
                      19,
                      {"totBlock52_Menu"},
                      {}},
        ConditionCase{"every condition met",
                      {{"TOTASSIGN1", 2}, {"TOTASSIGN2", 1}, {"HMISTATELOCKING", 2}},
                      "MainMenuTavorin40_Menu",
                      20,
                      {"totBlock52_Menu", "serviceBlock5_Menu"},
                      {}},
        ConditionCase{"blocks known", {}, "root_menu", 7, {"MainMenuTavorin40_Menu"}, {}},
        ConditionCase{"pulse block unknown",
                      {{"HWBLOCKTABLEENTRY2", 255}},
                      "root_menu",
                      6,
                      {},
                      {"MainMenuTavorin40_Menu"}},
        ConditionCase{"relay block unknown",
                      {{"HWBLOCKTABLEENTRY3", 255}},
                      "offline_root_menu",
                      6,
                      {},
                      {"MainMenuTavorin40_Menu"}},
        ConditionCase{"status input block unknown",
                      {{"HWBLOCKTABLEENTRY4", 255}},
                      "root_menu",
                      6,
                      {},
                      {"MainMenuTavorin40_Menu"}},
        ConditionCase{"blocks missing but known",
                      {{"HWBLOCKTABLEENTRY2", 0}, {"HWBLOCKTABLEENTRY3", 0}},
                      "offline_root_menu",
                      7,
                      {"MainMenuTavorin40_Menu"},
                      {}},
        ConditionCase{"customer access", {}, "currOutpBlock7_Menu", 11, {}, {"CURROUTPASSIGN"}},
        ConditionCase{"service access",
                      {{"HMISTATELOCKING", 2}},
                      "currOutpBlock7_Menu",
                      12,
                      {"CURROUTPASSIGN"},
                      {}},
        ConditionCase{"administrator access",
                      {{"HMISTATELOCKING", 3}},
                      "currOutpBlock7_Menu",
                      11,
                      {},
                      {"CURROUTPASSIGN"}},
        ConditionCase{"service access",
                      {{"HMISTATELOCKING", 2}},
                      "currOutpBlock7_Menu_OFFLINE",
                      12,
                      {"CURROUTPASSIGN"},
                      {}},
        ConditionCase{"administrator access",
                      {{"HMISTATELOCKING", 3}},
                      "currOutpBlock7_Menu_OFFLINE",
                      11,
                      {},
                      {"CURROUTPASSIGN"}},
        ConditionCase{
            "current output off", {}, "menu_Simulation", 3, {}, {"menu_Simulation_Output_CH_1"}},
        ConditionCase{"current output assigned",
                      {{"CURROUTPASSIGN", 2}},
                      "menu_Simulation",
                      4,
                      {"menu_Simulation_Output_CH_1"},
                      {}}));

TEST_F(MenuTest, RootMenusWithoutTheGroupSelectionBeginWithTheDeviceData) {
  // Code 2 fills the primary-variable entry, and 255 in HWBLOCKTABLEENTRY2 removes
  // MainMenuTavorin40_Menu, so both root menus start with DeviceData_Menu and hold six entries.
  AssignCurrentOutput(2);
  Set({{"HWBLOCKTABLEENTRY2", 255}});
  for (const char* name : {"root_menu", "offline_root_menu"}) {
    EXPECT_EQ(NamesOf(*Compute(name)),
              (Names{"DeviceData_Menu", "flow_root_hart", "MEASVARMASSFLOW", "TOTSUM1",
                     "CURROUTPNOMINALCURR", "FREQOUTPNOMINALVAL"}))
        << name;
  }
}

TEST_F(MenuTest, ConditionsAreReadAfreshAtEveryComputation) {
  Set(kBaseline);
  // Computed once before the journal is enabled, so the count below covers only the second
  // computation. It shows the conditions are read again rather than reused.
  Compute("MainMenuTavorin40_Menu");
  fixture.model.journal().Enable();
  Compute("MainMenuTavorin40_Menu");
  const auto calls = fixture.model.journal().Calls();
  // Two totalizer reads, one for each block, two access-state reads.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Kernel.GetVariable"), 7);

  // Access level 3 brings in the service entry and TOTASSIGN2 brings in the totalizer entry: 18 +
  // 2 = 20, with nothing reset between computations.
  Set({{"HMISTATELOCKING", 3}, {"TOTASSIGN2", 1}});
  const auto menu = Compute("MainMenuTavorin40_Menu");
  EXPECT_EQ(NamesOf(*menu).size(), 20u);
}

// ---------------------------------------------------------------------------------------------
// Entries, flags and labels.

TEST_F(MenuTest, ComputesEachEntryInTheHostsOrderOfCalls) {
  // Enabled before Compute so the whole sequence is recorded. The list is attached with Items(#)
  // before any entry exists. Each entry gets a fresh reference, Items() is read again before every
  // Add, and request_preambles has its flag set before it is added.
  fixture.model.journal().Enable();
  Compute("flow_root_hart");
  const Names expected = {
      R"(Host.Compute("flow_root_hart") -> #)",
      R"(Menu#.Label("|en|HART output|de|HART Ausgang"))",
      "HostClasses.NewMenuItemList() -> #",
      "Menu#.Items(#)",
      "HostClasses.NewMenuItem() -> #",
      "HostClasses.NewItemReference() -> #",
      R"(ItemReference#.SetReference("polling_address", 0))",
      "MenuItem#.SetReference(#)",
      "Menu#.Items() -> #",
      "MenuItemList#.Add(#, 0, 0)",
      "HostClasses.NewMenuItem() -> #",
      "HostClasses.NewItemReference() -> #",
      R"(ItemReference#.SetReference("request_preambles", 0))",
      "MenuItem#.SetReference(#)",
      "MenuItem#.SetFlag(0, true)",
      "Menu#.Items() -> #",
      "MenuItemList#.Add(#, 0, 0)",
  };
  EXPECT_EQ(Journal(), expected);
}

TEST_F(MenuTest, SetsDisplayValueBeforeReadOnlyAndNoOtherFlag) {
  fixture.model.journal().Enable();
  Compute("hot_key");
  Names flags;
  for (const std::string& line : Journal()) {
    // Only flag calls are kept: SetFlag(0, …) must precede SetFlag(1, …), and no other index may
    // appear.
    if (line.starts_with("MenuItem#.SetFlag")) flags.push_back(line);
  }
  EXPECT_EQ(flags, (Names{"MenuItem#.SetFlag(0, true)", "MenuItem#.SetFlag(1, true)"}));
}

TEST_F(MenuTest, EntriesCarryTheirKindsAndFlags) {
  EXPECT_EQ(Described(*Compute("DeviceData_Menu")),
            (Names{"reset_config_change_flag (method)",
                   "private_label_distributor (variable) display value read only",
                   "tag (variable) display value", "descriptor (variable) display value",
                   "message (variable) display value", "date (variable) display value",
                   "device_id (variable) display value read only",
                   "write_protect (variable) display value read only",
                   "final_assembly_number (variable) display value read only"}));
  EXPECT_EQ(
      Described(*Compute("hot_key")),
      (Names{"flow_root_status (menu)", "HMIASSIGNLINE (variable)",
             "PULSEFREQOUTPOPERATIONMODE (variable)", "STATERELOUTPASSIGN (variable)",
             "STATEINPASSIGN (variable)", "write_protect (variable) display value read only"}));
  EXPECT_EQ(Described(*Compute("menu_Print_Offline")), Names{"UPLOAD_MENU_DTM (menu)"});

  // The 25 status entries are all variables with both flags set, numbered 0 to 24 in order.
  const auto status = Compute("flow_root_status");
  ASSERT_EQ(Entries(*status).size(), 25u);
  for (std::size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(Describe(Entry(*status, i)),
              "xmtr_specific_status_" + std::to_string(i) + " (variable) display value read only");
  }
}

TEST_F(MenuTest, TheOfflineCurrentOutputMenuMakesMoreEntriesReadOnly) {
  // Level 2 makes CURROUTPASSIGN present, so both menus have the same 12 entries and only the
  // flags differ.
  Set({{"HMISTATELOCKING", 2}});
  Names read_only_online;
  Names read_only_offline;
  for (const auto& [name, read_only] :
       {std::pair{"currOutpBlock7_Menu", &read_only_online},
        std::pair{"currOutpBlock7_Menu_OFFLINE", &read_only_offline}}) {
    const auto menu = Compute(name);
    ASSERT_EQ(NamesOf(*menu),
              (Names{"CURROUTPASSIGN", "CURROUTPSPAN", "CURROUTPASSIGNEDVAL04MA",
                     "CURROUTPASSIGNEDVAL20MA", "CURROUTPTIMECONST", "CURROUTPFAILSAFEMODE",
                     "CURROUTPNOMINALCURR", "CURROUTPSIMMODE", "CURROUTPSIMVAL", "CURROUTPADJSEL",
                     "CURROUTPADJVAL", "CURROUTPMEASURINGMODE"}));
    for (std::size_t i = 0; i < Entries(*menu).size(); ++i) {
      // The display value flag is never touched in either menu, not even set to false.
      EXPECT_FALSE(Entry(*menu, i).flags.Get(host::kMenuItemDisplayValue).has_value());
      if (Entry(*menu, i).flags.IsTrue(host::kMenuItemReadOnly)) {
        read_only->push_back(refhost::NameOf(Entry(*menu, i).reference));
      }
    }
  }
  EXPECT_EQ(read_only_online, Names{});
  EXPECT_EQ(read_only_offline, (Names{"CURROUTPASSIGN", "CURROUTPSIMMODE", "CURROUTPSIMVAL",
                                      "CURROUTPADJSEL", "CURROUTPADJVAL"}));
}

TEST_F(MenuTest, DiagnosisLeavesOutStatusBytes15To18) {
  Names expected = {"__ZAV__ResetCCFMethod", "device_status"};
  // Two fixed entries, then status bytes 0–14 and 19–24: 2 + 15 + 6 = 23 entries.
  for (int i = 0; i <= 24; ++i) {
    if (i < 15 || i > 18) expected.push_back("xmtr_specific_status_" + std::to_string(i));
  }
  EXPECT_EQ(NamesOf(*Compute("menu_Diagnosis")), expected);
}

TEST_F(MenuTest, PrintMenusLeaveTheLabelAsTheHostHasIt) {
  for (const char* name : {"menu_Print_Online", "menu_Print_Offline"}) {
    // Found before computing, so the same object is checked after each Compute.
    const auto menu = fixture.model.Find<refhost::RefMenu>(ItemKind::Menu, name);
    Compute(name);
    EXPECT_FALSE(menu->label.has_value()) << name;
    // A label placed by the test must survive the next computation, with no Menu.Label call in the
    // journal.
    menu->label = "host's own";
    fixture.model.journal().Enable();
    Compute(name);
    // Recording stops here, so the Calls read below hold only the one computation.
    fixture.model.journal().Enable(false);
    EXPECT_EQ(menu->label, "host's own") << name;
    const auto calls = fixture.model.journal().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Menu.Label"), 0) << name;
  }
  EXPECT_EQ(NamesOf(*Compute("menu_Print_Online")),
            (Names{"MainMenuTavorin40_Menu", "DeviceData_Menu"}));
}

// Every fixed entry names an item registered with that name and kind, and every menu has a
// label except the two print menus: a misspelt name would leave the host with a dead entry.
TEST_F(MenuTest, EveryFixedEntryNamesARegisteredItem) {
  // TOTASSIGN1 1, access level 2 and CURROUTPASSIGN 1, together with the block entries below, let
  // every conditional entry appear, so each entry count equals its catalogue record's.
  Set({{"TOTASSIGN1", 1}, {"HMISTATELOCKING", 2}, {"CURROUTPASSIGN", 1}});
  Set({{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}, {"HWBLOCKTABLEENTRY4", 76}});
  std::size_t entries = 0;
  for (const presentation::MenuRecord& record : presentation::Menus()) {
    SCOPED_TRACE(record.name);
    const auto menu = Compute(record.name);
    const bool is_print_menu =
        record.name == "menu_Print_Online" || record.name == "menu_Print_Offline";
    EXPECT_EQ(menu->label.has_value(), !is_print_menu);
    // With every condition met, every entry of the catalogue is there.
    EXPECT_EQ(Entries(*menu).size(), record.entries.size());
    for (std::size_t i = 0; i < Entries(*menu).size(); ++i) {
      // Entries whose target is not Named are skipped; only fixed names are looked up in the item
      // list.
      if (record.entries[i].target != presentation::MenuEntry::Target::Named) continue;
      const auto& reference = Entry(*menu, i).reference;
      EXPECT_NE(
          fixture.model.item_list().Lookup(refhost::KindOf(reference), refhost::NameOf(reference)),
          nullptr)
          << refhost::NameOf(reference);
    }
    entries += Entries(*menu).size();
  }
  // Both totals must change together whenever the menu catalogue gains or loses menus or entries.
  EXPECT_EQ(presentation::Menus().size(), 48u);
  // The sum of the entry counts the catalogue gives for the 48 menus.
  EXPECT_EQ(entries, 471u);
}

TEST_F(MenuTest, RecomputingReplacesTheEntryList) {
  Set({{"CURROUTPASSIGN", 2}});
  const auto menu = Compute("menu_Simulation");
  // Holding the shared pointer keeps the first list alive, so it can be compared and inspected
  // after the recomputation.
  const host::MenuItemListPtr first = menu->items;
  EXPECT_EQ(Entries(*menu).size(), 4u);

  // Code 0 removes menu_Simulation_Output_CH_1, so the new list has 3 entries while the old one
  // still holds 4.
  Set({{"CURROUTPASSIGN", 0}});
  Compute("menu_Simulation");
  EXPECT_NE(menu->items, first);
  EXPECT_EQ(NamesOf(*menu),
            (Names{"SUPERVISIONSIMFAILSAFEMODE", "SUPERVISIONSIMMEASVAR", "SUPERVISIONSIMVAL"}));
  // The earlier list is left alone.
  EXPECT_EQ(dynamic_cast<const refhost::RefMenuItemList&>(*first).entries.size(), 4u);

  // Recomputing an unchanged menu yields identical kinds and flags.
  const Names before = Described(*Compute("DeviceData_Menu"));
  EXPECT_EQ(Described(*Compute("DeviceData_Menu")), before);
}

// ---------------------------------------------------------------------------------------------
// Entries found through dynamic_variables and DTMData.

TEST_F(MenuTest, RootMenusShowTheFirstTwoDynamicVariables) {
  // Each current-output code decides the fourth entry (position 3). Code 100 gives TOTSUM1, which
  // then appears twice. The fifth entry stays TOTSUM1 for every code.
  const std::pair<int, const char*> cases[] = {
      {2, "MEASVARMASSFLOW"}, {5, "MEASVARVOLFLOW"}, {0, "OFFVALUE"}, {100, "TOTSUM1"}};
  for (const auto& [code, primary] : cases) {
    AssignCurrentOutput(code);
    for (const char* name : {"root_menu", "offline_root_menu"}) {
      EXPECT_EQ(
          Described(*Compute(name)),
          (Names{"MainMenuTavorin40_Menu (menu)", "DeviceData_Menu (menu)", "flow_root_hart (menu)",
                 std::string(primary) + " (variable) display value read only",
                 "TOTSUM1 (variable) display value read only",
                 "CURROUTPNOMINALCURR (variable) display value read only",
                 "FREQOUTPNOMINALVAL (variable) display value read only"}))
          << name << " with CURROUTPASSIGN " << code;
    }
  }
  // None of these codes logs a resolution failure.
  EXPECT_EQ(fixture.model.errors(), Names{});

  // A menu or a method is as good a target as a variable (the device has no edit displays).
  for (const auto& [target, kind] : {std::pair{"totBlock5_Menu", ItemKind::Menu},
                                     std::pair{"reset_config_change_flag", ItemKind::Method}}) {
    // Replacing totsum1_collection's DIGITAL_VALUE member changes the fifth entry, so that entry
    // is reached through this collection member.
    SetMembers("totsum1_collection", {{"DIGITAL_VALUE", target, kind}});
    EXPECT_EQ(NamesOf(*Compute("root_menu"))[4], target);
  }
  EXPECT_EQ(fixture.model.errors(), Names{});
}

struct FailedResolutionCase {
  const char* what;
  const char* menu;
  // Position 3 or 4; the test checks the other of the two as still resolved.
  std::size_t entry;  // 0-based position of the entry that fails
  // Must match the one logged line exactly.
  const char* message;
};

void PrintTo(const FailedResolutionCase& c, std::ostream* out) {
  *out << c.menu << ": " << c.what;
}

class FailedResolution : public MenuTest,
                         public ::testing::WithParamInterface<FailedResolutionCase> {
 protected:
  // Breaks the way to the entry as the case names it.
  void Break(const std::string& what) {
    // Every branch alters state after a successful first computation. A what with no matching
    // branch changes nothing.
    if (what == "current output on a code without a collection") {
      AssignCurrentOutput(3);
    } else if (what == "no element 2") {
      SetElements("dynamic_variables", {{1, "massflow_collection"}});
    } else if (what == "no member") {
      SetMembers("massflow_collection", {{"DIGITAL_UNITS", "dummy_unit"}});
    } else if (what == "member of another kind") {
      SetMembers("totsum1_collection",
                 {{"DIGITAL_VALUE", "massflow_collection", ItemKind::Collection}});
    } else if (what == "member is a command") {
      SetMembers("massflow_collection",
                 {{"DIGITAL_VALUE", "read_unique_identifier", ItemKind::Command}});
    }
  }
};

TEST_P(FailedResolution, KeepsTheEntryWithAnEmptyReferenceAndLogsOneMessage) {
  const FailedResolutionCase& c = GetParam();
  // Code 2 together with a first Compute gives a working state, so only the broken second
  // computation adds to the log.
  AssignCurrentOutput(2);
  Compute(c.menu);
  Break(c.what);
  const std::size_t before = fixture.model.errors().size();
  const auto menu = Compute(c.menu);
  ASSERT_EQ(Entries(*menu).size(), 7u);
  const auto& entry = Entry(*menu, c.entry);
  // The entry keeps its place and both flags, with only its reference left empty.
  EXPECT_EQ(entry.reference, nullptr);
  EXPECT_TRUE(entry.flags.IsTrue(host::kMenuItemDisplayValue));
  EXPECT_TRUE(entry.flags.IsTrue(host::kMenuItemReadOnly));
  // The other resolved entry is unaffected.
  EXPECT_NE(Entry(*menu, c.entry == 3 ? 4 : 3).reference, nullptr);
  EXPECT_EQ(ErrorsSince(before), Names{c.message});
}

// Within each menu, failures at entry 3 report one source position and failures at entry 4 the
// next. Root and offline menus report different positions.
INSTANTIATE_TEST_SUITE_P(
    RootMenus, FailedResolution,
    ::testing::Values(
        FailedResolutionCase{
            "current output on a code without a collection", "root_menu", 3,
            R"(11\\53\\0501\\vh530501.ddl:7252, 28: reference evaluates to Nothing)"},
        FailedResolutionCase{
            "no element 2", "root_menu", 4,
            R"(11\\53\\0501\\vh530501.ddl:7253, 28: reference evaluates to Nothing)"},
        FailedResolutionCase{
            "no member", "root_menu", 3,
            R"(11\\53\\0501\\vh530501.ddl:7252, 28: reference evaluates to Nothing)"},
        FailedResolutionCase{
            "member of another kind", "root_menu", 4,
            R"(11\\53\\0501\\vh530501.ddl:7253, 28: reference must evaluate to variables, menus, edit displays, or methods )"},
        FailedResolutionCase{
            "current output on a code without a collection", "offline_root_menu", 3,
            R"(11\\53\\0501\\vh530501.ddl:7234, 28: reference evaluates to Nothing)"},
        FailedResolutionCase{
            "no element 2", "offline_root_menu", 4,
            R"(11\\53\\0501\\vh530501.ddl:7235, 28: reference evaluates to Nothing)"},
        FailedResolutionCase{
            "member is a command", "offline_root_menu", 3,
            R"(11\\53\\0501\\vh530501.ddl:7234, 28: reference must evaluate to variables, menus, edit displays, or methods )"}));

TEST_F(MenuTest, EachComputationReportsItsOwnFailures) {
  // An empty dynamic_variables leaves both resolved entries empty at once.
  SetElements("dynamic_variables", {});
  Compute("root_menu");
  const std::size_t before = fixture.model.errors().size();
  // The second computation logs both messages again: failures are reported anew on every
  // computation, not once per menu.
  Compute("root_menu");
  EXPECT_EQ(ErrorsSince(before),
            (Names{R"(11\\53\\0501\\vh530501.ddl:7252, 28: reference evaluates to Nothing)",
                   R"(11\\53\\0501\\vh530501.ddl:7253, 28: reference evaluates to Nothing)"}));
}

TEST_F(MenuTest, ConnectionMenuShowsTheMembersOfDTMData) {
  const auto menu = Compute("__ZAV__connection_menu");
  // The label comes with no leading language marker, unlike other labels in these tests.
  EXPECT_EQ(menu->label, "Communication|de|Kommunikation");
  EXPECT_EQ(Described(*menu),
            (Names{"tag (variable)", "polling_address (variable) read only",
                   "__ZAV__DynAvailTime (variable)", "__ZAV__StaticAvailTime (variable)",
                   "__ZAV__RefreshOnConnect (variable)"}));

  // Should a member ever be missing, its entry stays, empty, and nothing is logged.
  const std::size_t before = fixture.model.errors().size();
  // DTMData now holds only TAG, so the second entry, polling_address, has nothing to resolve to.
  SetMembers("DTMData", {{"TAG", "tag"}});
  EXPECT_EQ(NamesOf(*Compute("__ZAV__connection_menu"))[1], "");
  // Unlike the root menus' entries, a missing DTMData member logs nothing.
  EXPECT_EQ(ErrorsSince(before), Names{});
}

}  // namespace
