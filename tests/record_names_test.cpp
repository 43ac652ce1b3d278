// Every name that a record mentions is a registered item of the kind its use needs. A condition
// whose operand is misspelt reads as 0 and a reference to a missing item stays empty at run time,
// without a sound: the records are checked here instead, each name against the items registered.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/kind_tables.h"
#include "hart/command_record.h"
#include "methods/method_record.h"
#include "presentation/collection_record.h"
#include "presentation/item_array_record.h"
#include "presentation/menu_record.h"
#include "presentation/parameter_tables.h"
#include "presentation/relation_record.h"
#include "variables/handling_rules.h"
#include "variables/unit_rules.h"
#include "variables/variable_record.h"

namespace {

using host::ItemKind;

// What a name must be: an item of a kind, or a member name of some collection.
enum class Expected { Variable, Method, Menu, ItemArray, Collection, CollectionMember };

// One name a record mentions, where it does and what it must be.
struct Mention {
  // expected is the kind the name must be registered as, and where labels the record and its part
  // for the failure message.
  Expected expected;
  std::string name;
  std::string where;
};
using Mentions = std::vector<Mention>;

void Add(Mentions& out, Expected expected, std::string_view name, const std::string& where) {
  out.push_back({expected, std::string(name), where});
}

// Only Compare nodes name an operand. Each adds its variable, and a scaled comparison adds its
// second variable as well, so two OR'd plain comparisons yield two mentions.
void AddCondition(Mentions& out, const variables::Condition& condition, const std::string& where) {
  for (std::size_t i = 0; i < condition.size(); ++i) {
    const variables::ConditionNode& node = condition.node(i);
    if (node.kind != variables::ConditionNode::Kind::Compare) continue;
    Add(out, Expected::Variable, node.variable, where + " (condition)");
    if (!node.scaled_variable.empty()) {
      Add(out, Expected::Variable, node.scaled_variable, where + " (condition)");
    }
  }
}

// Any kind other than these four is checked against the variable names.
Expected ExpectedOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Method:
      return Expected::Method;
    case ItemKind::Menu:
      return Expected::Menu;
    case ItemKind::ItemArray:
      return Expected::ItemArray;
    case ItemKind::Collection:
      return Expected::Collection;
    default:
      return Expected::Variable;
  }
}

// A path must name an item array. The member it uses is checked only when one is given, and only
// against the member names of all collections together.
void AddPath(Mentions& out, const presentation::ElementPath& path, const std::string& where) {
  Add(out, Expected::ItemArray, path.array, where);
  if (!path.use.member.empty()) Add(out, Expected::CollectionMember, path.use.member, where);
}

void AddTable(Mentions& out, const presentation::AddressTable& table, const std::string& where) {
  Add(out, Expected::ItemArray, table.array, where);
  Add(out, Expected::Variable, table.index_variable, where + " (index variable)");
}

// A variable record can name other items in several places: its validity condition, its pre-edit,
// post-edit and post-read actions (as methods), limits scaled by another variable, conditions on
// enum entries, the variable its copied entries come from, and, for an Index type, the array it
// indexes.
void VariableNames(Mentions& out) {
  for (const variables::VariableRecord* record : frame::VariableTable().records()) {
    const std::string where = "variable " + std::string(record->name);
    if (record->validity.rule != nullptr) AddCondition(out, *record->validity.rule, where);
    for (const auto* actions : {&record->pre_edit_actions, &record->post_edit_actions}) {
      for (const std::string_view method : *actions) Add(out, Expected::Method, method, where);
    }
    for (const std::string_view method : record->post_read_actions) {
      Add(out, Expected::Method, method, where);
    }
    const variables::TypeSpec& type = record->type;
    for (const auto* limit : {&type.min, &type.max}) {
      // Only a scaled limit names a variable. A fixed or absent limit adds nothing.
      if (*limit && (*limit)->scaled()) Add(out, Expected::Variable, (*limit)->variable, where);
    }
    for (const variables::EnumEntry& entry : type.entries) {
      if (entry.only_when != nullptr) AddCondition(out, *entry.only_when, where + " entry");
    }
    if (!type.copied.lookup.empty()) {
      Add(out, Expected::Variable, type.copied.lookup, where + " (copied entries)");
    }
    if (type.code == host::TypeCode::Index) {
      Add(out, Expected::ItemArray, type.indexed_array, where + " (indexed array)");
    }
  }
}

void HandlingRuleNames(Mentions& out) {
  for (const variables::HandlingRule rule : variables::kHandlingRules) {
    // A rule has no name of its own, so the label uses its enumerator's number.
    const std::string where = "handling rule " + std::to_string(static_cast<int>(rule));
    for (const variables::HandlingCase& handling_case : variables::HandlingOf(rule).cases) {
      if (handling_case.when != nullptr) AddCondition(out, *handling_case.when, where);
    }
  }
}

void AddQuantity(Mentions& out, const variables::QuantityUnit& quantity, const std::string& where) {
  // The selector is always added, unlike the optional condition.
  Add(out, Expected::Variable, quantity.selector, where + " (selector)");
  if (quantity.only_when != nullptr) AddCondition(out, *quantity.only_when, where);
}

void UnitRuleNames(Mentions& out) {
  // The check covers the UnitRule values from 0 to kUnitRuleCount - 1, reached by casting each
  // index.
  for (std::size_t i = 0; i < variables::kUnitRuleCount; ++i) {
    const std::string where = "unit rule " + std::to_string(i);
    const variables::UnitRuleSpec& rule = variables::RuleOf(static_cast<variables::UnitRule>(i));
    for (const variables::UnitPrecondition& precondition : rule.preconditions) {
      AddCondition(out, *precondition.condition, where);
    }
    if (rule.quantity != nullptr) AddQuantity(out, *rule.quantity, where);
    if (!rule.selector.empty()) Add(out, Expected::Variable, rule.selector, where + " (selector)");
    for (const variables::UnitCase& unit_case : rule.cases) {
      if (unit_case.quantity != nullptr) AddQuantity(out, *unit_case.quantity, where);
    }
  }
}

void MenuNames(Mentions& out) {
  for (const presentation::MenuRecord& menu : presentation::Menus()) {
    const std::string where = "menu " + std::string(menu.name);
    for (const presentation::MenuEntry& entry : menu.entries) {
      if (entry.present_when != nullptr) AddCondition(out, *entry.present_when, where);
      // A Named entry is checked as the kind it declares, and an ElementMember entry through its
      // path. A CollectionMember entry has its collection and member checked each on its own; the
      // pairing is left to the second test.
      switch (entry.target) {
        case presentation::MenuEntry::Target::Named:
          Add(out, ExpectedOf(entry.kind), entry.name, where);
          break;
        case presentation::MenuEntry::Target::ElementMember:
          AddPath(out, *entry.path, where);
          break;
        case presentation::MenuEntry::Target::CollectionMember:
          Add(out, Expected::Collection, entry.name, where);
          Add(out, Expected::CollectionMember, entry.member, where);
          break;
      }
    }
  }
}

void CollectionNames(Mentions& out) {
  for (const presentation::CollectionRecord& collection : presentation::Collections()) {
    for (const presentation::MemberRecord& member : collection.members) {
      // Only the variable a member refers to is checked here. Member names themselves are what
      // Registered collects as CollectionMember names.
      Add(out, Expected::Variable, member.variable, "collection " + std::string(collection.name));
    }
  }
}

void ItemArrayNames(Mentions& out) {
  for (const presentation::ItemArrayRecord& array : presentation::ItemArrays()) {
    const std::string where = "item array " + std::string(array.name);
    // An array with an address table must have a non-empty parameter table, and each variable in
    // that table must be registered.
    if (array.address_table) {
      const auto elements = presentation::ParameterTable(array.name);
      EXPECT_FALSE(elements.empty()) << where << " has no address table";
      for (const presentation::ParameterElement& element : elements) {
        Add(out, Expected::Variable, element.variable, where);
      }
    }
    for (const presentation::ElementRecord& element : array.elements) {
      // An element either names an item directly, checked as its own kind, or looks it up in
      // another array, optionally through an index variable.
      if (element.lookup == nullptr) {
        Add(out, ExpectedOf(element.kind), element.item, where);
        continue;
      }
      Add(out, Expected::ItemArray, element.lookup->array, where);
      if (!element.lookup->index_variable.empty()) {
        Add(out, Expected::Variable, element.lookup->index_variable, where);
      }
    }
  }
  // Every table in kAddressTables is checked, whether or not an array record refers to it.
  for (const presentation::AddressTable& table : presentation::kAddressTables) {
    AddTable(out, table, "address table");
  }
}

void RelationNames(Mentions& out) {
  for (const presentation::RelationRecord& relation : presentation::Relations()) {
    const std::string where = "relation " + std::string(relation.name);
    Add(out, Expected::Variable, relation.trigger, where);
    for (const std::string_view name : relation.refreshed)
      Add(out, Expected::Variable, name, where);
  }
}

void CommandNames(Mentions& out) {
  for (const hart::CommandRecord& command : hart::Commands()) {
    for (const hart::TransactionRecord& transaction : command.transactions) {
      const std::string where = "command " + std::string(command.name) + " transaction " +
                                std::to_string(transaction.number);
      // IndexVariable and MemberValue items only raise this flag. A transaction's member table is
      // therefore checked once however many such items its request and reply hold, and not at all
      // when none do.
      bool addresses_a_member = false;
      for (const auto items : {transaction.request, transaction.reply}) {
        for (const hart::DataItemRecord& item : items) {
          switch (item.source) {
            case hart::Source::Variable:
              Add(out, Expected::Variable, item.variable, where);
              break;
            case hart::Source::ProcessValue:
              AddPath(out, *item.path, where);
              break;
            case hart::Source::IndexVariable:
            case hart::Source::MemberValue:
              addresses_a_member = true;
              break;
            // Constants and transaction numbers name nothing.
            case hart::Source::Constant:
            case hart::Source::TransactionNumber:
              break;
          }
        }
      }
      if (addresses_a_member) AddTable(out, transaction.member.table, where);
    }
  }
}

void MethodNames(Mentions& out) {
  for (const methods::MethodRecord& method : methods::Methods()) {
    const std::string where = "method " + std::string(method.name);
    // parameter and source are each optional, and an empty one is skipped.
    if (!method.data.parameter.empty()) Add(out, Expected::Variable, method.data.parameter, where);
    if (!method.data.source.empty()) Add(out, Expected::Variable, method.data.source, where);
    // A body addresses what it moves through the first address table.
    if (!method.data.parameter.empty()) {
      // A parameter must also have a number in the first address table, as looked up through
      // kParameters1SubIndex1.
      EXPECT_TRUE(
          presentation::ParameterNumber(presentation::kParameters1SubIndex1, method.data.parameter))
          << where << ": " << method.data.parameter << " is not in the first address table";
    }
  }
}

// The names registered for each expectation.
class Registered {
 public:
  // Each kind gets one set of names from the frame's tables. Member names of every collection
  // share one set, so a CollectionMember mention passes if any collection has such a member.
  Registered() {
    Insert(Expected::Variable, frame::VariableTable().names());
    Insert(Expected::Method, frame::MethodTable().names());
    Insert(Expected::Menu, frame::MenuTable().names());
    Insert(Expected::ItemArray, frame::ItemArrayTable().names());
    Insert(Expected::Collection, frame::CollectionTable().names());
    for (const presentation::CollectionRecord& collection : presentation::Collections()) {
      for (const presentation::MemberRecord& member : collection.members) {
        names_[Expected::CollectionMember].insert(std::string(member.name));
      }
    }
  }

  // A kind with no registered names has no map entry and is reported as not found.
  bool Has(const Mention& mention) const {
    const auto found = names_.find(mention.expected);
    return found != names_.end() && found->second.count(mention.name) > 0;
  }

  // The members of one collection, for entries that name a collection and its member together.
  static std::set<std::string> MembersOf(std::string_view collection) {
    std::set<std::string> members;
    for (const presentation::CollectionRecord& record : presentation::Collections()) {
      if (record.name != collection) continue;
      for (const presentation::MemberRecord& member : record.members) {
        members.insert(std::string(member.name));
      }
    }
    return members;
  }

 private:
  void Insert(Expected expected, std::span<const std::string_view> names) {
    // operator[] creates a kind's set on first use, and each view is copied into an owned string.
    for (const std::string_view name : names) names_[expected].insert(std::string(name));
  }

  std::map<Expected, std::set<std::string>> names_;
};

// Pairs a label for messages with the function that collects the mentions of one record kind.
struct RecordKind {
  const char* what;
  void (*collect)(Mentions& out);
};

const RecordKind kRecordKinds[] = {
    {"variables", VariableNames},     {"handling rules", HandlingRuleNames},
    {"unit rules", UnitRuleNames},    {"menus", MenuNames},
    {"collections", CollectionNames}, {"item arrays", ItemArrayNames},
    {"relations", RelationNames},     {"commands", CommandNames},
    {"methods", MethodNames},
};

TEST(RecordNames, EveryNameARecordMentionsIsARegisteredItemOfTheKindItsUseNeeds) {
  const Registered registered;
  for (const RecordKind& kind : kRecordKinds) {
    Mentions mentions;
    kind.collect(mentions);
    // A collector that finds nothing would pass every lookup vacuously, so an empty list fails on
    // its own.
    EXPECT_FALSE(mentions.empty()) << kind.what << " mention no name at all";
    for (const Mention& mention : mentions) {
      EXPECT_TRUE(registered.Has(mention)) << mention.where << ": \"" << mention.name
                                           << "\" is not registered as what its use needs";
    }
  }
}

TEST(RecordNames, AMenuEntryNamesAMemberOfTheCollectionItNames) {
  for (const presentation::MenuRecord& menu : presentation::Menus()) {
    for (const presentation::MenuEntry& entry : menu.entries) {
      if (entry.target != presentation::MenuEntry::Target::CollectionMember) continue;
      // The set holds each member at most once, so a count of 1 means the member belongs to the
      // named collection itself. Has cannot tell this, because it uses the shared member set.
      EXPECT_EQ(Registered::MembersOf(entry.name).count(std::string(entry.member)), 1u)
          << menu.name << ": " << entry.name << "." << entry.member;
    }
  }
}

// The check itself: a misspelt operand, a missing method and a name of another kind are found.
TEST(RecordNames, FindsAMisspeltOperandAMissingItemAndAnItemOfAnotherKind) {
  const Registered registered;
  Mentions mentions;
  // Each Eq is one Compare node without a scaled variable, so the condition gives two mentions.
  // The method and the menu bring the total to the four asserted below.
  AddCondition(mentions, variables::Eq("HMISTATELOCKNG", 2) || variables::Eq("HMISTATELOCKING", 3),
               "test");
  Add(mentions, Expected::Method, "send_HMIACCESSCOD", "test");
  Add(mentions, Expected::Menu, "HMIACCESSCODE", "test");
  ASSERT_EQ(mentions.size(), 4u);
  // Only the condition's second operand is expected to be found. The misspelt operand, the missing
  // method and the name checked as a menu are not.
  EXPECT_FALSE(registered.Has(mentions[0]));
  EXPECT_TRUE(registered.Has(mentions[1]));
  EXPECT_FALSE(registered.Has(mentions[2]));
  EXPECT_FALSE(registered.Has(mentions[3]));
}

}  // namespace
