// The item arrays: elements in list order from the address tables, help only where given, and
// dynamic_variables following CURROUTPASSIGN through transmitter_variables.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "presentation/parameter_tables.h"
#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;

struct Element {
  std::int16_t index;
  std::string name;  // empty: no reference
  ItemKind kind;
  std::optional<std::string> description;
  std::optional<std::string> help;
};

std::shared_ptr<refhost::RefItemArray> Array(testing_support::Fixture& fixture,
                                             std::string_view name) {
  return fixture.model.Find<refhost::RefItemArray>(ItemKind::ItemArray, name);
}

std::vector<Element> Computed(testing_support::Fixture& fixture, std::string_view name) {
  fixture.Compute(ItemKind::ItemArray, name);
  std::vector<Element> elements;
  const auto* list =
      dynamic_cast<const refhost::RefItemArrayElementList*>(Array(fixture, name)->elements.get());
  if (list == nullptr) return elements;
  for (const auto& item : list->elements) {
    const auto* element = dynamic_cast<const refhost::RefItemArrayElement*>(item.get());
    elements.push_back({element->index.value_or(-1), refhost::NameOf(element->reference),
                        refhost::KindOf(element->reference), element->description, element->help});
  }
  return elements;
}

TEST(ItemArrays, BuildTheAddressTablesFromTheParameterTables) {
  testing_support::Fixture fixture;
  for (const presentation::AddressTable& address_table : presentation::kAddressTables) {
    const std::string_view array = address_table.array;
    const auto table = presentation::ParameterTable(address_table);
    const auto elements = Computed(fixture, array);
    ASSERT_EQ(elements.size(), table.size()) << array;
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(elements[i].index, table[i].index) << array << " " << i;
      EXPECT_EQ(elements[i].name, table[i].variable);
      EXPECT_EQ(elements[i].kind, ItemKind::Variable);
      EXPECT_EQ(elements[i].description, "");
      EXPECT_EQ(elements[i].help, "");
    }
    EXPECT_FALSE(Array(fixture, array)->help) << array;
  }
  // List order, not number order.
  const auto first = Computed(fixture, presentation::kParameters1SubIndex1.array);
  ASSERT_EQ(first.size(), 228u);
  EXPECT_EQ(Computed(fixture, presentation::kParameters2SubIndex1.array).size(), 83u);
  const auto position = [&](std::int16_t index) {
    return std::find_if(first.begin(), first.end(),
                        [&](const Element& e) { return e.index == index; }) -
           first.begin();
  };
  EXPECT_LT(position(1716), position(1666));
  EXPECT_LT(position(8319), position(8294));
}

TEST(ItemArrays, ListTheTransmitterVariablesAndLoopWarningVariables) {
  testing_support::Fixture fixture;
  std::vector<std::string> transmitter;
  for (const Element& e : Computed(fixture, "transmitter_variables")) {
    EXPECT_EQ(e.kind, ItemKind::Collection);
    EXPECT_EQ(e.description, "");
    EXPECT_EQ(e.help, "");
    transmitter.push_back(std::to_string(e.index) + " " + e.name);
  }
  EXPECT_EQ(transmitter,
            (std::vector<std::string>{
                "0 off_collection", "2 massflow_collection", "5 volumeflow_collection",
                "6 stdvolumeflow_collection", "7 density_collection", "8 stddensity_collection",
                "9 temperature_collection", "11 testpoint_collection",
                "84 servicecoriolisoscfrequency_collection",
                "85 servicecoriolisexcitercurrent_collection", "100 totsum1_collection"}));
  ASSERT_TRUE(Array(fixture, "transmitter_variables")->help);
  EXPECT_EQ(Array(fixture, "transmitter_variables")->help->substr(0, 40),
            "Field Device Variable- Digital measureme");

  std::vector<std::string> loop;
  for (const Element& e : Computed(fixture, "loop_warning_variables")) {
    EXPECT_EQ(e.kind, ItemKind::Variable);
    loop.push_back(std::to_string(e.index) + " " + e.name);
  }
  EXPECT_EQ(loop, (std::vector<std::string>{"0 CURROUTPASSIGN", "1 CURROUTPASSIGNEDVAL04MA",
                                            "2 CURROUTPASSIGNEDVAL20MA", "3 CURROUTPTIMECONST",
                                            "4 CURROUTPSIMMODE"}));
  EXPECT_FALSE(Array(fixture, "loop_warning_variables")->help);
}

const std::string kPrimaryMissing =
    R"(11\\53\\0501\\vh530501.ddl:1552, 30: reference evaluates to Nothing)";
const std::string kSecondaryMissing =
    R"(11\\53\\0501\\vh530501.ddl:1553, 30: reference evaluates to Nothing)";

struct AssignmentCase {
  host::Variant assignment;
  std::string primary;  // empty: not found
};

class DynamicVariablesTest : public ::testing::TestWithParam<AssignmentCase> {};

TEST_P(DynamicVariablesTest, PrimaryFollowsTheCurrentOutputAssignment) {
  const AssignmentCase& c = GetParam();
  testing_support::Fixture fixture;
  fixture.model.SetValue("CURROUTPASSIGN", c.assignment);
  const auto elements = Computed(fixture, "dynamic_variables");
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].index, 1);
  EXPECT_EQ(elements[0].name, c.primary);
  EXPECT_EQ(elements[0].description, "PV|fr|VP|de|PV|kt|.b.PV.e.");
  EXPECT_EQ(elements[0].help->substr(0, 30), "Primary Variable- Digital repr");
  EXPECT_EQ(elements[1].index, 2);
  EXPECT_EQ(elements[1].name, "totsum1_collection");
  EXPECT_EQ(elements[1].kind, ItemKind::Collection);
  EXPECT_EQ(elements[1].description, "|en|Tot.1");
  EXPECT_EQ(elements[1].help->substr(0, 30), "Secondary Variable- Digital re");
  const std::vector<std::string> expected_errors =
      c.primary.empty() ? std::vector<std::string>{kPrimaryMissing} : std::vector<std::string>{};
  EXPECT_EQ(fixture.model.errors(), expected_errors);
  EXPECT_EQ(Array(fixture, "dynamic_variables")->help,
            Array(fixture, "transmitter_variables")->help);
}

INSTANTIATE_TEST_SUITE_P(
    Assignments, DynamicVariablesTest,
    ::testing::Values(AssignmentCase{host::Variant::Long(0), "off_collection"},
                      AssignmentCase{host::Variant::Long(2), "massflow_collection"},
                      AssignmentCase{host::Variant::Byte(85),
                                     "servicecoriolisexcitercurrent_collection"},
                      AssignmentCase{host::Variant::Long(3), ""},
                      AssignmentCase{host::Variant::Long(1), ""}));

TEST(DynamicVariables, LeavesAMissingReferenceUnsetAndFollowsAChange) {
  testing_support::Fixture fixture;
  fixture.Compute(ItemKind::ItemArray, "transmitter_variables");
  fixture.Compute(ItemKind::Collection, "totsum1_collection");
  fixture.model.SetValue("CURROUTPASSIGN", host::Variant::Long(3));
  fixture.model.journal().Enable();
  Computed(fixture, "dynamic_variables");
  std::size_t references = 0;
  for (const std::string& call : fixture.model.journal().Calls()) {
    references += call == "ItemArrayElement.SetReference";
  }
  EXPECT_EQ(references, 1u);  // only the secondary variable's

  const auto array = Array(fixture, "dynamic_variables");
  const host::ItemArrayElementListPtr before = array->elements;
  fixture.model.SetValue("CURROUTPASSIGN", host::Variant::Long(7));
  const auto elements = Computed(fixture, "dynamic_variables");
  EXPECT_NE(array->elements, before);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].name, "density_collection");
  EXPECT_EQ(fixture.model.errors(), std::vector<std::string>{kPrimaryMissing});
}

TEST(DynamicVariables, ReportsAMissingSecondaryVariable) {
  testing_support::Fixture fixture;
  // transmitter_variables as a host might hold it: without the totalizer's code.
  const auto transmitter = Array(fixture, "transmitter_variables");
  auto& classes = fixture.model.Classes();
  transmitter->elements = classes.NewItemArrayElementList();
  auto element = classes.NewItemArrayElement();
  element->ElementIndex(0);
  auto reference = classes.NewItemReference();
  reference->SetReference("off_collection", ItemKind::Collection);
  element->SetReference(reference);
  transmitter->elements->Add(element, 0, 0);
  refhost::StateOf(transmitter)->computed = true;

  fixture.model.SetValue("CURROUTPASSIGN", host::Variant::Long(0));
  const auto elements = Computed(fixture, "dynamic_variables");
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].name, "off_collection");
  EXPECT_EQ(elements[1].name, "");
  EXPECT_EQ(elements[1].description, "|en|Tot.1");
  EXPECT_EQ(fixture.model.errors(), std::vector<std::string>{kSecondaryMissing});
}

TEST(DynamicVariables, CallsTheHostInOrder) {
  testing_support::Fixture fixture;
  fixture.Compute(ItemKind::ItemArray, "transmitter_variables");
  fixture.Compute(ItemKind::Collection, "massflow_collection");
  fixture.Compute(ItemKind::Variable, "CURROUTPASSIGN");
  fixture.model.SetValue("CURROUTPASSIGN", host::Variant::Long(2));
  fixture.model.journal().Enable();
  fixture.Compute(ItemKind::ItemArray, "dynamic_variables");
  std::vector<std::string> calls;
  for (const std::string& call : fixture.model.journal().Calls()) {
    if (call.rfind("HostClasses.", 0) != 0 && call != "ItemReference.SetReference" &&
        call != "Host.Compute" && call.rfind("Variable.", 0) != 0) {
      calls.push_back(call);
    }
  }
  const std::vector<std::string> element_one = {"ItemArrayElement.ElementIndex",
                                                "Kernel.GetItemArray",
                                                "ItemArray.AsItem",
                                                "Item.AsItemArray",
                                                "Kernel.GetVariable",
                                                "Kernel.GetArrayElement",
                                                "Item.Reference",
                                                "ItemArrayElement.SetReference",
                                                "ItemArrayElement.Description",
                                                "ItemArrayElement.Help",
                                                "ItemArrayElementList.Add"};
  ASSERT_GE(calls.size(), 4 + element_one.size());
  EXPECT_EQ(
      std::vector<std::string>(calls.begin(), calls.begin() + 3),
      (std::vector<std::string>{"ItemArray.Help", "ItemArray.Elements", "ItemArray.Elements"}));
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.begin() + 3 + element_one.size()),
            element_one);
}

}  // namespace
