// Refresh relations: one trigger and the variables to read again, as new lists every time, the
// refreshed list before the trigger list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/relation_record.h"
#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;
using Names = std::vector<std::string>;

// Compute asks the model to compute the named relation, records a failure without stopping, and
// then fetches the relation's shell for inspection.
class RelationTest : public ::testing::Test {
 protected:
  std::shared_ptr<refhost::RefRefreshRelation> Compute(std::string_view name) {
    EXPECT_TRUE(fixture.model.Compute(ItemKind::RefreshRelation, name)) << name;
    return fixture.model.Find<refhost::RefRefreshRelation>(ItemKind::RefreshRelation, name);
  }
  // The dynamic_cast to a reference throws std::bad_cast if the list is of another type, rather
  // than yielding null.
  static const refhost::RefRelationItemList& List(const host::RelationItemListPtr& list) {
    return dynamic_cast<const refhost::RefRelationItemList&>(*list);
  }
  // Gives the name of each reference in list order, so comparisons also check order.
  static Names NamesOf(const host::RelationItemListPtr& list) {
    Names names;
    for (const auto& reference : List(list).references) names.push_back(refhost::NameOf(reference));
    return names;
  }
  testing_support::Fixture fixture;
};

// One expected relation: its name, the single trigger's name and the refreshed names in their
// expected order.
struct RelationCase {
  const char* relation;
  const char* trigger;
  Names refreshed;
};

// The cases cover the longest refreshed list (11 names for SYSUNITTEMPERATURE_Refresh), a relation
// whose name differs from its trigger's, and relations that refresh each other's trigger.
TEST_F(RelationTest, ListsTheTriggerAndTheRefreshedVariablesInOrder) {
  const RelationCase cases[] = {
      {"SYSUNITVOLFLOW_Refresh",
       "SYSUNITVOLFLOW",
       {"HMIHUNDREDPERCENTVOLFLOW", "CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGNEDVAL20MA",
        "FREQOUTPSTARTVAL", "FREQOUTPENDVAL", "STATERELOUTPVALON", "STATERELOUTPVALOFF",
        "PROCPARALOWFLOWCUTONVAL", "SUPERVISIONSIMVAL"}},
      {"SYSUNITVOL_Refresh", "SYSUNITVOL", {"PULSEOUTPVAL"}},
      {"SYSUNITTEMPERATURE_Refresh",
       "SYSUNITTEMPERATURE",
       {"CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGNEDVAL20MA", "FREQOUTPSTARTVAL", "FREQOUTPENDVAL",
        "STATERELOUTPVALON", "STATERELOUTPVALOFF", "SENSCORIOLISPARAMINTEMPMEAS",
        "SENSCORIOLISPARAMAXTEMPMEAS", "SENSCORIOLISPARAMINTEMPCARR", "SENSCORIOLISPARAMAXTEMPCARR",
        "SUPERVISIONSIMVAL"}},
      // The relation's name and its trigger's name differ.
      {"TOTRSTALL_Refresh", "TOTALLRST", {"TOTALLRST"}},
      {"SENSCORIOLISPARANOMINALDIAMETERMM_Refresh",
       "SENSCORIOLISPARANOMINALDIAMETERMM",
       {"SENSCORIOLISPARANOMINALDIAMETERINCH"}},
      {"SENSCORIOLISPARANOMINALDIAMETERINCH_Refresh",
       "SENSCORIOLISPARANOMINALDIAMETERINCH",
       {"SENSCORIOLISPARANOMINALDIAMETERMM"}},
      {"PROCPARASTOREORIG_Refresh",
       "PROCPARASTOREORIG",
       {"PROCPARASTOREORIG", "SENSCORIOLISPARAC0ORIG", "SENSCORIOLISPARAC1ORIG",
        "SENSCORIOLISPARAC2ORIG", "SENSCORIOLISPARAC3ORIG", "SENSCORIOLISPARAC4ORIG",
        "SENSCORIOLISPARAC5ORIG"}},
      {"SERVICECORIOLISGASMODE_Refresh", "SERVICECORIOLISGASMODE", {"AMPCORIOLISPARADSPMODETOT"}},
      {"SERVICECORIOLISGASTYPE_Refresh",
       "SERVICECORIOLISGASTYPE",
       {"SERVICECORIOLISPARAK3", "SERVICECORIOLISPARAK2"}},
  };
  for (const RelationCase& c : cases) {
    SCOPED_TRACE(c.relation);
    const auto relation = Compute(c.relation);
    EXPECT_EQ(NamesOf(relation->triggers), Names{c.trigger});
    EXPECT_EQ(NamesOf(relation->refreshed), c.refreshed);
  }
}

// Every name is a registered variable and every reference is of kind variable: a misspelt name
// would send the host looking for a variable that does not exist.
TEST_F(RelationTest, EveryRelationNamesRegisteredVariablesOnly) {
  // The bounds of 1 and 11 match the shortest and longest lists in the cases above. Each name is
  // checked both for kind and for being a variable the model actually holds.
  for (const presentation::RelationRecord& record : presentation::Relations()) {
    SCOPED_TRACE(record.name);
    const auto relation = Compute(record.name);
    ASSERT_EQ(List(relation->triggers).references.size(), 1u);
    const auto& refreshed = List(relation->refreshed).references;
    EXPECT_GE(refreshed.size(), 1u);
    EXPECT_LE(refreshed.size(), 11u);
    for (const auto* list : {&List(relation->triggers), &List(relation->refreshed)}) {
      for (const auto& reference : list->references) {
        EXPECT_EQ(refhost::KindOf(reference), ItemKind::Variable);
        EXPECT_NE(fixture.model.Variable(refhost::NameOf(reference)), nullptr)
            << refhost::NameOf(reference);
      }
    }
  }
}

// Collects, in Relations() order, the relations whose trigger also appears in its own refreshed
// list. The result must equal these ten exactly.
TEST_F(RelationTest, OnlyActionsAndAdjustmentsRefreshTheirOwnTrigger) {
  const Names expected = {"HMITST_Refresh",
                          "TOTRST1_Refresh",
                          "TOTRST2_Refresh",
                          "TOTRSTALL_Refresh",
                          "PROCPARAZEROPOINTADJ_Refresh",
                          "PROCPARAMEASUREFLUID_Refresh",
                          "PROCPARADENSITYADJ_Refresh",
                          "PROCPARARESTOREORIG_Refresh",
                          "PROCPARASTOREORIG_Refresh",
                          "SUPERVISIONRST_Refresh"};
  Names self_refreshing;
  for (const presentation::RelationRecord& record : presentation::Relations()) {
    const auto relation = Compute(record.name);
    const Names refreshed = NamesOf(relation->refreshed);
    const std::string trigger = NamesOf(relation->triggers).front();
    // Relations that do not refresh their trigger are skipped, so only self-refreshing ones are
    // checked and counted.
    if (std::find(refreshed.begin(), refreshed.end(), trigger) == refreshed.end()) continue;
    self_refreshing.emplace_back(record.name);
    // Where it is listed, the trigger comes first.
    EXPECT_EQ(refreshed.front(), trigger) << record.name;
  }
  EXPECT_EQ(self_refreshing, expected);
}

// The relation has two refreshed names and one trigger. The refreshed list is created first, and
// each name gets a new reference that is set and then added. The trigger list follows with the
// same shape for its one name.
TEST_F(RelationTest, BuildsTheRefreshedListBeforeTheTriggerList) {
  fixture.model.journal().Enable();
  Compute("SERVICECORIOLISGASTYPE_Refresh");
  const std::vector<std::string> expected = {
      "Host.Compute",
      "HostClasses.NewRelationItemList",
      "RefreshRelation.RefreshedItems",
      "HostClasses.NewItemReference",
      "ItemReference.SetReference",
      "RefreshRelation.RefreshedItems",
      "RelationItemList.Add",
      "HostClasses.NewItemReference",
      "ItemReference.SetReference",
      "RefreshRelation.RefreshedItems",
      "RelationItemList.Add",
      "HostClasses.NewRelationItemList",
      "RefreshRelation.TriggerItems",
      "HostClasses.NewItemReference",
      "ItemReference.SetReference",
      "RefreshRelation.TriggerItems",
      "RelationItemList.Add",
  };
  EXPECT_EQ(fixture.model.journal().Calls(), expected);
}

// Computing again installs new list objects for both sides instead of adding to the old ones. The
// test's shared pointers keep the first lists alive, and they still hold their single name.
TEST_F(RelationTest, RecomputingReplacesBothListsWithEqualNewOnes) {
  const auto relation = Compute("TOTRSTALL_Refresh");
  const host::RelationItemListPtr first_refreshed = relation->refreshed;
  const host::RelationItemListPtr first_triggers = relation->triggers;
  Compute("TOTRSTALL_Refresh");
  EXPECT_NE(relation->refreshed, first_refreshed);
  EXPECT_NE(relation->triggers, first_triggers);
  EXPECT_EQ(NamesOf(relation->refreshed), Names{"TOTALLRST"});
  EXPECT_EQ(NamesOf(relation->triggers), Names{"TOTALLRST"});
  // The earlier lists are left as they were, not extended.
  EXPECT_EQ(NamesOf(first_refreshed), Names{"TOTALLRST"});
  EXPECT_EQ(NamesOf(first_triggers), Names{"TOTALLRST"});
}

}  // namespace
