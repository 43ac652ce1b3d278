// Name routing: every request reaches the routine of exactly that name and kind, and nothing
// else; unknown names, other kinds and other objects leave the host's object alone.

#include <gtest/gtest.h>

#include <string>

#include "frame/kind_tables.h"
#include "refhost/model.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;

// For each record the variable and menu tables hold, Find by that record's own name must return
// the very same record pointer. The other five tables are checked with one known name each, so for
// them only presence is tested.
TEST(Routing, FindsEveryRegisteredNameOfItsKind) {
  for (const auto* record : frame::VariableTable().records()) {
    EXPECT_EQ(frame::VariableTable().Find(record->name), record);
  }
  for (const auto* record : frame::MenuTable().records()) {
    EXPECT_EQ(frame::MenuTable().Find(record->name), record);
  }
  EXPECT_NE(frame::CommandTable().Find("write_member_of_array_2"), nullptr);
  EXPECT_NE(frame::MethodTable().Find("header_status_update"), nullptr);
  EXPECT_NE(frame::RelationTable().Find("TOTRSTALL_Refresh"), nullptr);
  EXPECT_NE(frame::ItemArrayTable().Find("dynamic_variables"), nullptr);
  EXPECT_NE(frame::CollectionTable().Find("DTMData"), nullptr);
}

// Each candidate differs from the variable name device_status only by letter case, a leading or
// trailing blank, a dropped last letter, or a trailing newline, or it is empty. Find must reject
// them all, so lookups do no trimming, case folding or prefix matching.
TEST(Routing, ComparesNamesExactly) {
  for (const char* name : {"Device_Status", "device_status ", " device_status", "device_statu",
                           "device_status\n", "", "DEVICE_STATUS"}) {
    // The quotes around the streamed name make blanks and the newline visible in a failure
    // message.
    EXPECT_EQ(frame::VariableTable().Find(name), nullptr) << '"' << name << '"';
  }
  // Names of other kinds are not variables.
  EXPECT_EQ(frame::VariableTable().Find("root_menu"), nullptr);
  // device_status is a variable elsewhere in this file, so a null here shows that the command
  // table holds only its own kind.
  EXPECT_EQ(frame::CommandTable().Find("device_status"), nullptr);
}

// A request that must not touch the object: the journal shows no call on it.
struct UntouchedCase {
  // The label is printed for the parameter and, once sanitised below, becomes the suffix of the
  // test's name.
  const char* what;
  ItemKind object_kind;  // the kind of object handed in
  // This name is looked up in the fixture's item list to get the object handed in. It may differ
  // from request_name, and its kind may differ from what the routine handles.
  const char* object_name;
  const char* request_name;
  // A pointer to a member of DDDataModel, so one parameterised body can call any compute routine
  // with this signature. The object is taken by non-const reference, so a routine could replace
  // it; the test checks that none does.
  host::ObjectPtr (frame::DDDataModel::*compute)(host::Kernel&, host::ComponentModel&,
                                                 std::string_view, host::ObjectPtr&);
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its label
// rather than a byte dump of the struct.
void PrintTo(const UntouchedCase& c, std::ostream* out) {
  *out << c.what;
}

class UntouchedTest : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(UntouchedTest, LeavesTheObjectAsItIs) {
  testing_support::Fixture fixture;
  const UntouchedCase& c = GetParam();
  // dynamic_pointer_cast yields null if the found item is not a host::Object, and the ASSERT then
  // ends the case before a compute routine is called with null.
  host::ObjectPtr obj = std::dynamic_pointer_cast<host::Object>(
      fixture.model.item_list().Lookup(c.object_kind, c.object_name));
  ASSERT_TRUE(obj);
  // before is a second pointer to the same object, so the comparisons below test identity. A
  // routine that swapped obj for a new object would fail even if the contents matched.
  const host::ObjectPtr before = obj;
  // The journal is enabled only after the lookup, so it records only what the compute call does.
  fixture.model.journal().Enable();
  const host::ObjectPtr result =
      (fixture.component.*c.compute)(fixture.model.kernel(), fixture.model, c.request_name, obj);
  EXPECT_EQ(result, before);
  EXPECT_EQ(obj, before);
  // gtest evaluates the streamed message only when the expectation fails, so Lines().front() is
  // called only when the journal holds entries.
  EXPECT_TRUE(fixture.model.journal().entries().empty()) << fixture.model.journal().Lines().front();
}

using DD = frame::DDDataModel;
// The cases cover names that do not match (case, blank, unknown) and names of another kind sent to
// a routine. They also cover an object of another kind than the routine's, and edit display, unit
// specifier and write-as-one called with the object's own name.
INSTANTIATE_TEST_SUITE_P(
    Requests, UntouchedTest,
    ::testing::Values(UntouchedCase{"wrong case", ItemKind::Variable, "device_status",
                                    "Device_Status", &DD::ComputeVarAttrs},
                      UntouchedCase{"trailing blank", ItemKind::Variable, "device_status",
                                    "device_status ", &DD::ComputeVarAttrs},
                      UntouchedCase{"unknown", ItemKind::Variable, "device_status",
                                    "no_such_variable", &DD::ComputeVarType},
                      UntouchedCase{"variable name to commands", ItemKind::Command, "read_message",
                                    "device_status", &DD::ComputeCmdAttrs},
                      UntouchedCase{"menu name to variables", ItemKind::Variable, "tag",
                                    "root_menu", &DD::ComputeVarAttrs},
                      UntouchedCase{"command object for a variable", ItemKind::Command,
                                    "read_message", "tag", &DD::ComputeVarAttrs},
                      UntouchedCase{"edit display", ItemKind::Menu, "root_menu", "root_menu",
                                    &DD::ComputeEditDisplayAttrs},
                      UntouchedCase{"unit specifier", ItemKind::Variable, "SYSUNITMASS",
                                    "SYSUNITMASS", &DD::ComputeUnitSpecifier},
                      UntouchedCase{"write-as-one", ItemKind::RefreshRelation, "HMITST_Refresh",
                                    "HMITST_Refresh", &DD::ComputeWriteAsOneSpecifier},
                      UntouchedCase{"relation name to arrays", ItemKind::ItemArray,
                                    "dynamic_variables", "HMITST_Refresh", &DD::ComputeArrayAttrs},
                      UntouchedCase{"method name to menus", ItemKind::Menu, "root_menu",
                                    "SetOpMode", &DD::ComputeMenuAttrs}),
    [](const auto& test_info) {
      // gtest test names may hold only letters, digits and underscores, so every other character
      // becomes '_'. For example, "write-as-one" becomes "write_as_one". Labels must stay distinct
      // after this, or gtest rejects the duplicate names.
      std::string name = test_info.param.what;
      for (char& c : name) {
        // The cast to unsigned char is needed because isalnum is undefined for negative char
        // values other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// This is the counterpart of the untouched cases. With the right name and a matching kind, each
// routine must return the pointer it was handed and leave the argument pointing at it, so whatever
// it does happens to the object passed in.
TEST(Routing, ComputeReturnsTheObjectItWasGiven) {
  testing_support::Fixture fixture;
  auto& c = fixture.component;
  auto& k = fixture.model.kernel();
  for (const auto& [kind, name] : std::initializer_list<std::pair<ItemKind, const char*>>{
           {ItemKind::Variable, "device_status"},
           {ItemKind::Command, "read_member_of_array"},
           {ItemKind::Menu, "root_menu"},
           {ItemKind::Method, "SetOpMode"},
           {ItemKind::RefreshRelation, "TOTRSTALL_Refresh"},
           {ItemKind::ItemArray, "dynamic_variables"},
           {ItemKind::Collection, "DTMData"}}) {
    host::ObjectPtr obj =
        std::dynamic_pointer_cast<host::Object>(fixture.model.item_list().Lookup(kind, name));
    const host::ObjectPtr before = obj;
    host::ObjectPtr result;
    switch (kind) {
      case ItemKind::Variable:
        result = c.ComputeVarAttrs(k, fixture.model, name, obj);
        // Variables get a second routine, type computation, run on the same object right after
        // attributes.
        EXPECT_EQ(c.ComputeVarType(k, fixture.model, name, obj), before);
        break;
      case ItemKind::Command:
        result = c.ComputeCmdAttrs(k, fixture.model, name, obj);
        break;
      case ItemKind::Menu:
        result = c.ComputeMenuAttrs(k, fixture.model, name, obj);
        break;
      case ItemKind::Method:
        result = c.ComputeMethodAttrs(k, fixture.model, name, obj);
        break;
      case ItemKind::RefreshRelation:
        result = c.ComputeRefreshSpecifier(k, fixture.model, name, obj);
        break;
      case ItemKind::ItemArray:
        result = c.ComputeArrayAttrs(k, fixture.model, name, obj);
        break;
      case ItemKind::Collection:
        result = c.ComputeCollectionAttrs(k, fixture.model, name, obj);
        break;
      // None of the listed kinds reaches this branch. If one did, result would stay null and the
      // check below would fail unless the object were also null.
      default:
        break;
    }
    EXPECT_EQ(result, before) << name;
    EXPECT_EQ(obj, before) << name;
  }
}

// For a name the routine does not know, validity follows the object's own valid field both ways:
// "TAG" (wrong case) gives false when the field is false, and "no such name" gives true when it is
// true.
TEST(Routing, ValidityOfAnUnknownNameIsWhatTheObjectHolds) {
  testing_support::Fixture fixture;
  auto variable = fixture.model.Variable("tag");
  variable->valid = false;
  host::ObjectPtr obj = variable;
  EXPECT_FALSE(
      fixture.component.ComputeVarValidity(fixture.model.kernel(), fixture.model, "TAG", obj));
  variable->valid = true;
  EXPECT_TRUE(fixture.component.ComputeVarValidity(fixture.model.kernel(), fixture.model,
                                                   "no such name", obj));
  host::ObjectPtr method = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, "SetOpMode");
  // The object was fetched through Find<refhost::RefMethod>, and the static_pointer_cast back to
  // that type relies on this.
  std::static_pointer_cast<refhost::RefMethod>(method)->valid = false;
  EXPECT_FALSE(fixture.component.ComputeMethodValidity(fixture.model.kernel(), fixture.model,
                                                       "SetOpMode", method));
}

// An empty ObjectPtr gives a null result from the attribute routines and false from the validity
// routines. ExecuteMethodBody returns nothing to check, so reaching the end of the test is the
// check.
TEST(Routing, NullObjectsAndMissingObjectsNeverCrash) {
  testing_support::Fixture fixture;
  host::ObjectPtr none;
  auto& c = fixture.component;
  auto& k = fixture.model.kernel();
  EXPECT_EQ(c.ComputeVarAttrs(k, fixture.model, "device_status", none), nullptr);
  EXPECT_FALSE(c.ComputeVarValidity(k, fixture.model, "device_status", none));
  EXPECT_FALSE(c.ComputeMethodValidity(k, fixture.model, "SetOpMode", none));
  EXPECT_EQ(c.ComputeMenuAttrs(k, fixture.model, "root_menu", none), nullptr);
  // in_abort must be a named variable because ExecuteMethodBody takes the flag by non-const
  // reference.
  bool in_abort = false;
  c.ExecuteMethodBody(k, fixture.model, "SetOpMode", none, in_abort);
}

// "setopmode" differs from "SetOpMode" only in case, so it names no known method body. For each
// flag value the call must leave the flag, the object and the journal as they were; in the second
// round the flag starts true and must still be true.
TEST(Routing, UnknownMethodBodyDoesNothing) {
  testing_support::Fixture fixture;
  host::ObjectPtr obj = fixture.model.Find<refhost::RefMethod>(ItemKind::Method, "SetOpMode");
  const host::ObjectPtr before = obj;
  for (bool in_abort : {false, true}) {
    bool flag = in_abort;
    fixture.model.journal().Enable();
    fixture.component.ExecuteMethodBody(fixture.model.kernel(), fixture.model, "setopmode", obj,
                                        flag);
    EXPECT_EQ(flag, in_abort);
    EXPECT_EQ(obj, before);
    EXPECT_TRUE(fixture.model.journal().entries().empty());
  }
}

// Two calls must give two distinct non-null pointers, each with a Count of 0, so filling one
// result cannot affect the next. A bare DDDataModel is enough here, with no fixture.
TEST(Routing, CompilerAttributesAreANewEmptyCollectionEachTime) {
  frame::DDDataModel component;
  const auto first = component.GetCompilerAttrs();
  const auto second = component.GetCompilerAttrs();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Count(), 0u);
  EXPECT_EQ(second->Count(), 0u);
}

}  // namespace
