// The collections: labels, members in order with their references and texts, and a new member
// list at every computation.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;

// Computes the named collection through the fixture, then fetches it from the model. Callers
// dereference the result without a check, so the name must be known to the model.
std::shared_ptr<refhost::RefCollection> Computed(testing_support::Fixture& fixture,
                                                 std::string_view name) {
  fixture.Compute(ItemKind::Collection, name);
  return fixture.model.Find<refhost::RefCollection>(ItemKind::Collection, name);
}

// Returns the members in list order. If the member list is not a RefCollectionMemberList, or is
// null (dynamic_cast of null gives null), the result is empty. Any entry that is not a
// RefCollectionMember becomes a null pointer here.
std::vector<std::shared_ptr<refhost::RefCollectionMember>> Members(
    const refhost::RefCollection& collection) {
  std::vector<std::shared_ptr<refhost::RefCollectionMember>> members;
  const auto* list =
      dynamic_cast<const refhost::RefCollectionMemberList*>(collection.members.get());
  if (list == nullptr) return members;
  for (const auto& member : list->members) {
    members.push_back(std::dynamic_pointer_cast<refhost::RefCollectionMember>(member));
  }
  return members;
}

// An unset label means the collection must leave its label unset. The description is checked only
// on a member named DIGITAL_VALUE.
struct CollectionCase {
  const char* name;
  std::optional<std::string> label;
  std::vector<std::string> members;  // member name=variable, in order
  std::string digital_value_description;
};

// Lets gtest show the collection name instead of a byte dump when a parameterised case fails.
void PrintTo(const CollectionCase& c, std::ostream* out) {
  *out << c.name;
}

// Measured-value collections share this four-member layout and differ only in the digital value.
// For example, "OFFVALUE" gives "DIGITAL_VALUE=OFFVALUE" as the second entry.
std::vector<std::string> MeasuredValueMembers(const char* digital_value) {
  return {"DIGITAL_UNITS=dummy_unit", std::string("DIGITAL_VALUE=") + digital_value,
          "ANALOG_VALUE=CURROUTPNOMINALCURR", "PERCENT_RANGE=flow_percent_range"};
}

class CollectionTest : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(CollectionTest, HasItsLabelAndMembersInOrder) {
  const CollectionCase& c = GetParam();
  testing_support::Fixture fixture;
  const auto collection = Computed(fixture, c.name);
  EXPECT_EQ(collection->label, c.label);
  std::vector<std::string> members;
  for (const auto& member : Members(*collection)) {
    // ASSERT ends the test here, because the name is dereferenced below.
    ASSERT_TRUE(member->name);
    EXPECT_EQ(refhost::KindOf(member->reference), ItemKind::Variable);
    // Every text is set, the empty ones included.
    EXPECT_TRUE(member->description);
    EXPECT_TRUE(member->help);
    // For example, "TAG=tag" for the DTMData collection.
    members.push_back(*member->name + "=" + refhost::NameOf(member->reference));
    if (*member->name == "DIGITAL_VALUE") {
      EXPECT_EQ(member->description, c.digital_value_description);
      // Only the first 50 characters of the help are compared.
      EXPECT_EQ(member->help->substr(0, 50), "Field Device Variable Value- Digital value that ch");
    }
  }
  // Comparing whole vectors checks both the order and the count of the members.
  EXPECT_EQ(members, c.members);
}

// totsum1 has only two of the four measured-value members. DTMData has no DIGITAL_VALUE member, so
// its empty description is never compared.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CollectionTest,
    ::testing::Values(
        CollectionCase{"off_collection", "|en|OFF_Collection", MeasuredValueMembers("OFFVALUE"),
                       "|en|OffValue"},
        CollectionCase{"massflow_collection",
                       "Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou",
                       MeasuredValueMembers("MEASVARMASSFLOW"),
                       "|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"},
        CollectionCase{"testpoint_collection", "|en|TESTPOINT_Collection",
                       MeasuredValueMembers("MEASVARDISPTESTPOINT"), "|en|TESTPOINT"},
        CollectionCase{"servicecoriolisexcitercurrent_collection",
                       "|en|Servicecoriolisexcitercurrent_Collection",
                       MeasuredValueMembers("SERVICECORIOLISEXCITERCURRENT"),
                       "|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|EXCITER CURR."},
        CollectionCase{"totsum1_collection",
                       "|en|Totsum1_collection",
                       {"DIGITAL_UNITS=dummy_unit", "DIGITAL_VALUE=TOTSUM1"},
                       "|en|SUM|de|SUMME|fr|SUM|it|SOMMA"},
        CollectionCase{"DTMData", std::nullopt, {"TAG=tag", "ADDRESSNr=polling_address"}, ""}));

TEST(Collections, ShareTheTextsOfTheCommonMembers) {
  testing_support::Fixture fixture;
  // Member name -> "description|help" as the first collection that has it gives it.
  std::map<std::string, std::string> first;
  // All these collections are computed on one fixture, so texts are compared across collections
  // computed side by side.
  for (const char* name : {"off_collection", "volumeflow_collection", "stdvolumeflow_collection",
                           "density_collection", "stddensity_collection", "temperature_collection",
                           "servicecoriolisoscfrequency_collection", "totsum1_collection"}) {
    for (const auto& member : Members(*Computed(fixture, name))) {
      // DIGITAL_VALUE is skipped because its description differs per collection, as the cases
      // above show.
      if (*member->name == "DIGITAL_VALUE") continue;
      // The texts already use "|" between languages, so "#" is what separates the description from
      // the help.
      const std::string texts = *member->description + "#" + *member->help;
      // emplace keeps the first entry for a name. On a duplicate, known points at the stored
      // texts, so each later collection is checked against the first. On first insertion the check
      // compares the entry with itself.
      const auto [known, added] = first.emplace(*member->name, texts);
      EXPECT_EQ(known->second, texts) << name << " " << *member->name;
    }
  }
  // totsum1 adds only DIGITAL_UNITS, so the only names besides DIGITAL_VALUE are DIGITAL_UNITS,
  // ANALOG_VALUE and PERCENT_RANGE.
  ASSERT_EQ(first.size(), 3u);
  // The prefix runs across the description, the "#" and the start of the help.
  EXPECT_TRUE(first["ANALOG_VALUE"].starts_with("AO|fr|AO|de|Analogausgang|kt|.b.AO.e.#Analog "));
  EXPECT_TRUE(
      first["PERCENT_RANGE"].starts_with("% rnge|fr|% éch|de|% Meßspanne|kt|% rennzi#Percent "));
  EXPECT_TRUE(first["DIGITAL_UNITS"].ends_with("sennsa-rimiltutono hyouzini siyousaremasu."));
}

TEST(Collections, SetEachMemberInOrderAndReplaceTheListEveryTime) {
  testing_support::Fixture fixture;
  const auto collection = Computed(fixture, "DTMData");
  // Keeps the first list object so the recomputation's list can be compared with it by pointer.
  const host::CollectionMemberListPtr first = collection->members;
  // Recording starts only now, so the journal holds just the second computation's calls.
  fixture.model.journal().Enable();
  fixture.Compute(ItemKind::Collection, "DTMData");
  EXPECT_NE(collection->members, first);
  // Two members, not four: the old list was replaced, not appended to.
  EXPECT_EQ(Members(*collection).size(), 2u);
  std::vector<std::string> calls;
  for (const std::string& call : fixture.model.journal().Calls()) {
    // rfind at position 0 is a prefix test; it keeps the Collection, CollectionMember and
    // CollectionMemberList calls.
    if (call.rfind("Collection", 0) == 0) calls.push_back(call);
  }
  // Each member gets its name, reference, description and help before it is added, and the two
  // members follow one another in list order.
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "Collection.Members", "Collection.Members", "CollectionMember.MemberName",
                "CollectionMember.SetReference", "CollectionMember.Description",
                "CollectionMember.Help", "CollectionMemberList.Add", "CollectionMember.MemberName",
                "CollectionMember.SetReference", "CollectionMember.Description",
                "CollectionMember.Help", "CollectionMemberList.Add"}));
  // A collection without a label leaves it untouched.
  EXPECT_FALSE(collection->label);
}

}  // namespace
