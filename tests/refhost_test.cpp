// The behaviours of our host that the component relies on.

#include <gtest/gtest.h>

#include "refhost/host_classes.h"
#include "refhost/model.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;
using host::Variant;

// Add takes a position and a flag. Position 1 puts the item in front and position 0 appends it.
// Adding a, b and c each at 1 gives c, b, a, and then z at 0 gives c, b, a, z. The data item list
// follows the same rule, so second ends up ahead of first.
TEST(RefHost, ListsPutPositionOneInFrontAndPositionZeroAtTheEnd) {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  auto list = classes.Make<refhost::RefReferenceList>();
  for (const char* name : {"a", "b", "c"}) {
    auto reference = classes.NewItemReference();
    reference->SetReference(name, ItemKind::Method);
    list->Add(reference, 1, 0);
  }
  auto last = classes.NewItemReference();
  last->SetReference("z", ItemKind::Method);
  list->Add(last, 0, 0);
  EXPECT_EQ(list->Names(), (std::vector<std::string>{"c", "b", "a", "z"}));

  auto items = classes.Make<refhost::RefDataItemList>();
  auto first = classes.NewDataItem();
  auto second = classes.NewDataItem();
  items->Add(first, 1, 0);
  items->Add(second, 1, 0);
  EXPECT_EQ(items->items, (std::vector<host::DataItemPtr>{second, first}));
}

// Entries are kept as (value, entry) pairs in the order their values first arrived. Adding value 5
// again replaces its entry in place and does not append one, so the size stays 2 and 5 stays
// first.
TEST(RefHost, EnumerationHoldsEntriesByValueInInsertionOrder) {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  auto type = classes.Make<refhost::RefVariableType>();
  auto make = [&](const char* text) {
    auto entry = classes.NewEnumValue();
    entry->EntryDescription(text);
    return entry;
  };
  type->AddEnumValue(5, make("five"));
  type->AddEnumValue(1, make("one"));
  auto replacement = make("five again");
  type->AddEnumValue(5, replacement);
  ASSERT_EQ(type->entries.size(), 2u);
  EXPECT_EQ(type->entries[0].first, 5);
  EXPECT_EQ(type->entries[1].first, 1);
  EXPECT_EQ(type->FindEnumValue(5), replacement);
  // A value that was never added yields a null entry rather than an error.
  EXPECT_EQ(type->FindEnumValue(7), nullptr);
}

// A freshly made item is already valid. Its optional attributes test false, its flag sets are
// untouched and its value is empty, so a maintainer can tell "never set" from "set to a default".
TEST(RefHost, NewItemsAreValidWithEveryAttributeUnset) {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  auto variable = std::static_pointer_cast<refhost::RefVariable>(classes.NewVariable());
  EXPECT_TRUE(variable->valid);
  EXPECT_FALSE(variable->label);
  EXPECT_FALSE(variable->help);
  EXPECT_FALSE(variable->constant_unit);
  EXPECT_FALSE(variable->handling.touched());
  EXPECT_FALSE(variable->class_flags->flags.touched());
  EXPECT_TRUE(variable->value.IsEmpty());
  // The type record exists from the variable's creation, so its fields can be read without any
  // setup call.
  auto type = std::static_pointer_cast<refhost::RefVariableType>(variable->TypeRecord());
  ASSERT_TRUE(type);
  EXPECT_FALSE(type->type_code);
  EXPECT_FALSE(type->display_format);
  auto method = std::static_pointer_cast<refhost::RefMethod>(classes.NewMethod());
  EXPECT_TRUE(method->valid);
  EXPECT_FALSE(method->class_flags->flags.touched());
}

// Registration does not compute an item. The first kernel lookup through a reference computes it
// and sets its computed flag, which the item-list lookup before and after shows.
TEST(RefHost, KernelComputesAnItemBeforeItsFirstLookup) {
  testing_support::Fixture fixture;
  auto reference = fixture.model.classes().NewItemReference();
  reference->SetReference("tag", ItemKind::Variable);
  EXPECT_FALSE(
      refhost::StateOf(fixture.model.item_list().Lookup(ItemKind::Variable, "tag"))->computed);
  EXPECT_TRUE(fixture.model.kernel().GetVariable(reference));
  EXPECT_TRUE(
      refhost::StateOf(fixture.model.item_list().Lookup(ItemKind::Variable, "tag"))->computed);
}

// Each kernel lookup answers an unknown name, a null reference, a null array or a null collection
// with null rather than failing.
TEST(RefHost, KernelLookupsOfUnknownItemsYieldNothing) {
  testing_support::Fixture fixture;
  auto& kernel = fixture.model.kernel();
  auto reference = fixture.model.classes().NewItemReference();
  reference->SetReference("no_such_item", ItemKind::Variable);
  EXPECT_EQ(kernel.GetVariable(reference), nullptr);
  EXPECT_EQ(kernel.GetItemArray(reference), nullptr);
  EXPECT_EQ(kernel.GetCollection(reference), nullptr);
  EXPECT_EQ(kernel.GetMethod(reference), nullptr);
  EXPECT_EQ(kernel.GetVariable(nullptr), nullptr);
  EXPECT_EQ(kernel.GetArrayElement(nullptr, Variant::Integer(1)), nullptr);
  EXPECT_EQ(kernel.GetCollectionMember(nullptr, "TAG"), nullptr);
  // A variable's name asked for as a menu is not found either: kinds never cross.
  reference->SetReference("tag", ItemKind::Menu);
  EXPECT_EQ(kernel.GetVariable(reference), nullptr);
}

// The array shell is filled by hand with elements 0 and 3. Each is added at position 0, so they
// keep that order.
TEST(RefHost, ArrayElementsAndCollectionMembersResolveToTheirItems) {
  testing_support::Fixture fixture;
  auto& classes = fixture.model.classes();
  auto array =
      fixture.model.Find<refhost::RefItemArray>(ItemKind::ItemArray, "loop_warning_variables");
  auto elements = classes.NewItemArrayElementList();
  for (std::int16_t index : {0, 3}) {
    auto element = classes.NewItemArrayElement();
    element->ElementIndex(index);
    auto reference = classes.NewItemReference();
    reference->SetReference(index == 0 ? "CURROUTPASSIGN" : "CURROUTPTIMECONST",
                            ItemKind::Variable);
    element->SetReference(reference);
    elements->Add(element, 0, 0);
  }
  array->Elements(elements);
  // Marking it computed makes the kernel serve the hand-built elements as they are instead of
  // computing the array first.
  array->computed = true;
  auto& kernel = fixture.model.kernel();
  // The element is matched on its index value, not on the variant's type: a Long 3 finds the
  // element stored with an int16 index of 3.
  auto found = kernel.GetArrayElement(array, Variant::Long(3));
  ASSERT_TRUE(found);
  EXPECT_EQ(refhost::NameOf(refhost::StateOf(found)->reference), "CURROUTPTIMECONST");
  EXPECT_TRUE(kernel.GetArrayElement(array, Variant()));  // empty selects index 0
  // Index 2 lies between the stored indices and finds nothing, and a text variant matches no
  // index.
  EXPECT_FALSE(kernel.GetArrayElement(array, Variant::Integer(2)));
  EXPECT_FALSE(kernel.GetArrayElement(array, Variant::Text("x")));

  auto collection = fixture.model.Find<refhost::RefCollection>(ItemKind::Collection, "DTMData");
  auto members = classes.NewCollectionMemberList();
  auto member = classes.NewCollectionMember();
  member->MemberName("TAG");
  auto tag = classes.NewItemReference();
  tag->SetReference("tag", ItemKind::Variable);
  member->SetReference(tag);
  members->Add(member);
  collection->Members(members);
  collection->computed = true;
  // Member names match case-sensitively: "TAG" is found and "tag" is not.
  ASSERT_TRUE(kernel.GetCollectionMember(collection, "TAG"));
  EXPECT_TRUE(kernel.GetCollectionMember(collection, "TAG")->AsVariable());
  EXPECT_FALSE(kernel.GetCollectionMember(collection, "tag"));
}

// SetValue reports false for a name no variable carries, and ClearValues resets every value to
// empty.
TEST(RefHost, ValuesCanBeSetReadAndCleared) {
  testing_support::Fixture fixture;
  EXPECT_TRUE(fixture.model.SetValue("HMISTATELOCKING", Variant::Byte(3)));
  EXPECT_FALSE(fixture.model.SetValue("NO_SUCH_VARIABLE", Variant::Byte(3)));
  EXPECT_EQ(fixture.model.Value("HMISTATELOCKING"), Variant::Byte(3));
  fixture.model.ClearValues();
  EXPECT_TRUE(fixture.model.Value("HMISTATELOCKING").IsEmpty());
}

// Nothing is recorded before Enable, so the reference made first leaves the journal empty. After
// it, each host call adds one line in call order.
TEST(RefHost, JournalRecordsCallsInOrderOnlyWhenEnabled) {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  auto reference = classes.NewItemReference();
  reference->SetReference("x", ItemKind::Variable);
  EXPECT_TRUE(journal.entries().empty());
  journal.Enable();
  auto variable = classes.NewVariable();
  variable->Label("|en|X");
  variable->Handling(1, true);
  const auto lines = journal.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // An rfind from position 0 is a starts-with test. The object number that follows "#" is left
  // unchecked.
  EXPECT_EQ(lines[0].rfind("HostClasses.NewVariable() -> #", 0), 0u);
  EXPECT_NE(lines[1].find(".Label(\"|en|X\")"), std::string::npos);
  EXPECT_NE(lines[2].find(".Handling(1, true)"), std::string::npos);
}

}  // namespace
