// Resolution of references through an item array and a collection member: what is found, the
// one message of each failure, the order of the host calls, and no crash on a host that finds
// nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/host_classes.h"
#include "presentation/resolution.h"
#include "refhost/model.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "support/fixture.h"

namespace {

using host::ItemKind;
using presentation::ElementPath;
using presentation::Expect;
using presentation::Resolution;

// Every logged message starts with kPosition, then ": ", then the complaint.
constexpr std::string_view kArray = "loop_warning_variables";
constexpr std::string_view kCollection = "DTMData";
constexpr std::string_view kPosition = "here.ddl: 1, 2";

// One hand-made element: its index, the name it refers to and that name's kind.
struct ElementEntry {
  std::int16_t index;
  std::string_view name;
  ItemKind kind;
};

// Registered shells filled by hand and marked computed, so that the host serves them as they
// are: the resolution is tested apart from any catalogue.
class ResolutionTest : public ::testing::Test {
 protected:
  // Elements 1 to 5 cover each outcome: a collection, a variable, a menu, a method and, at 5, a
  // variable name the model does not hold, so a path can fail at its last step.
  ResolutionTest() {
    auto& classes = fixture.model.Classes();
    auto array = fixture.model.Find<refhost::RefItemArray>(ItemKind::ItemArray, kArray);
    // The element list is assigned directly, replacing whatever the shell held.
    array->elements = classes.NewItemArrayElementList();
    for (const ElementEntry& entry : std::vector<ElementEntry>{
             {1, kCollection, ItemKind::Collection},
             {2, "tag", ItemKind::Variable},
             {3, "hot_key", ItemKind::Menu},
             {4, "header_status_update", ItemKind::Method},
             {5, "no_such_item", ItemKind::Variable},
         }) {
      auto element = classes.NewItemArrayElement();
      element->ElementIndex(entry.index);
      element->SetReference(Reference(entry.name, entry.kind));
      array->elements->Add(element, 0, 0);
    }
    // Marked computed so the kernel serves these elements and does not compute the array itself.
    refhost::StateOf(array)->computed = true;

    auto collection = fixture.model.Find<refhost::RefCollection>(ItemKind::Collection, kCollection);
    collection->members = classes.NewCollectionMemberList();
    // Member ARRAY refers to an item array, a kind that is neither variable, menu nor method, to
    // test rejection as a menu target.
    for (const auto& [name, target, kind] :
         std::vector<std::tuple<std::string_view, std::string_view, ItemKind>>{
             {"TAG", "tag", ItemKind::Variable},
             {"MENU", "hot_key", ItemKind::Menu},
             {"ARRAY", "arrVarParams1SubIdx2", ItemKind::ItemArray},
         }) {
      auto member = classes.NewCollectionMember();
      member->MemberName(name);
      member->SetReference(Reference(target, kind));
      collection->members->Add(member);
    }
    refhost::StateOf(collection)->computed = true;
  }

  // Makes a new host reference set to the given name and kind.
  host::ItemReferencePtr Reference(std::string_view name, ItemKind kind) {
    auto reference = fixture.model.Classes().NewItemReference();
    reference->SetReference(name, kind);
    return reference;
  }

  // ResolvePath uses the kernel for lookups and the model for host classes and the error log.
  host::ItemReferencePtr Resolve(const ElementPath& path) {
    return presentation::ResolvePath(fixture.model.kernel(), fixture.model, path);
  }

  testing_support::Fixture fixture;
};

// When nothing should be found, found stays empty, because NameOf of a null reference is compared
// against it.
struct PathCase {
  const char* what;
  ElementPath path;
  std::string found;           // empty: nothing found
  std::string_view complaint;  // the message's text after the position, if any
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.what;
}

// Combines the fixture with per-case parameters.
class PathTest : public ResolutionTest, public ::testing::WithParamInterface<PathCase> {};

// A success must log nothing. A failure must give null and exactly one message made of the
// position, ": " and the complaint.
TEST_P(PathTest, FindsTheReferenceOrLogsOneMessage) {
  const PathCase& c = GetParam();
  const host::ItemReferencePtr reference = Resolve(c.path);
  EXPECT_EQ(refhost::NameOf(reference), c.found);
  if (c.complaint.empty()) {
    ASSERT_TRUE(reference);
    EXPECT_TRUE(fixture.model.errors().empty());
  } else {
    EXPECT_FALSE(reference);
    EXPECT_EQ(fixture.model.errors(),
              std::vector<std::string>{std::string(kPosition) + ": " + std::string(c.complaint)});
  }
}

// The trailing space is part of the expected text, and the comparison is exact.
constexpr std::string_view kMenuComplaint =
    "reference must evaluate to variables, menus, edit displays, or methods ";

// A path is {array, index, {member, expectation, position}}, where an empty member means the
// element itself. Anything accepts a collection, MenuTarget accepts menus and methods, and
// Variable accepts only variables. Whichever step finds nothing, the message is the same
// "evaluates to Nothing".
INSTANTIATE_TEST_SUITE_P(
    Paths, PathTest,
    ::testing::Values(
        PathCase{"member of an element", {kArray, 1, {"TAG", Expect::Variable, kPosition}}, "tag"},
        PathCase{"element itself", {kArray, 2, {"", Expect::Variable, kPosition}}, "tag"},
        PathCase{
            "collection as anything", {kArray, 1, {"", Expect::Anything, kPosition}}, "DTMData"},
        PathCase{
            "menu as menu target", {kArray, 3, {"", Expect::MenuTarget, kPosition}}, "hot_key"},
        PathCase{"method as menu target",
                 {kArray, 4, {"", Expect::MenuTarget, kPosition}},
                 "header_status_update"},
        PathCase{"member menu as menu target",
                 {kArray, 1, {"MENU", Expect::MenuTarget, kPosition}},
                 "hot_key"},
        PathCase{"no element of that index",
                 {kArray, 9, {"TAG", Expect::Variable, kPosition}},
                 "",
                 "reference evaluates to Nothing"},
        PathCase{"no member of that name",
                 {kArray, 1, {"tag", Expect::Variable, kPosition}},
                 "",
                 "reference evaluates to Nothing"},
        PathCase{"member of an element that is no collection",
                 {kArray, 2, {"TAG", Expect::Variable, kPosition}},
                 "",
                 "reference evaluates to Nothing"},
        PathCase{"element naming an unknown item",
                 {kArray, 5, {"", Expect::Variable, kPosition}},
                 "",
                 "reference evaluates to Nothing"},
        PathCase{"unknown item array",
                 {"no_such_array", 1, {"", Expect::Anything, kPosition}},
                 "",
                 "reference evaluates to Nothing"},
        PathCase{"collection as variable",
                 {kArray, 1, {"", Expect::Variable, kPosition}},
                 "",
                 "reference must evaluate to variable"},
        PathCase{"menu as variable",
                 {kArray, 3, {"", Expect::Variable, kPosition}},
                 "",
                 "reference must evaluate to variable"},
        PathCase{"collection as menu target",
                 {kArray, 1, {"", Expect::MenuTarget, kPosition}},
                 "",
                 kMenuComplaint},
        PathCase{"item array member as menu target",
                 {kArray, 1, {"ARRAY", Expect::MenuTarget, kPosition}},
                 "",
                 kMenuComplaint}));

// Only lookups, item casts and error-log calls are kept. The path runs array lookup, item view,
// array cast, element 1, collection cast, member TAG, then its reference. No ErrorLog.Add appears
// because the path succeeds.
TEST_F(ResolutionTest, CallsTheHostInPathOrder) {
  fixture.model.journal().Enable();
  Resolve({kArray, 1, {"TAG", Expect::Variable, kPosition}});
  std::vector<std::string> calls;
  for (const std::string& call : fixture.model.journal().Calls()) {
    if (call.rfind("Kernel.", 0) == 0 || call.rfind("Item.", 0) == 0 ||
        call == "ItemArray.AsItem" || call == "ErrorLog.Add") {
      calls.push_back(call);
    }
  }
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Kernel.GetItemArray", "ItemArray.AsItem", "Item.AsItemArray",
                                      "Kernel.GetArrayElement", "Item.AsCollection",
                                      "Kernel.GetCollectionMember", "Item.Reference"}));
}

// An array fetched once by ItemArrayView can be resolved with an index known only at run time.
// Long 2 and Byte 2 both reach element 2, and a null array gives null with one message.
TEST_F(ResolutionTest, PassesARuntimeIndexOnAsRead) {
  auto& kernel = fixture.model.kernel();
  const auto array = presentation::ItemArrayView(kernel, fixture.model.Classes(), kArray);
  const Resolution use{"", Expect::Variable, kPosition};
  EXPECT_EQ(refhost::NameOf(presentation::ResolveElement(kernel, fixture.model, array,
                                                         host::Variant::Long(2), use)),
            "tag");
  EXPECT_EQ(refhost::NameOf(presentation::ResolveElement(kernel, fixture.model, array,
                                                         host::Variant::Byte(2), use)),
            "tag");
  EXPECT_TRUE(fixture.model.errors().empty());
  EXPECT_FALSE(
      presentation::ResolveElement(kernel, fixture.model, nullptr, host::Variant::Long(2), use));
  EXPECT_EQ(fixture.model.errors().size(), 1u);
}

// CollectionMemberReference fails silently: an unknown member or collection gives null and logs
// nothing, unlike ResolvePath.
TEST_F(ResolutionTest, ReadsACollectionMemberSilently) {
  auto& kernel = fixture.model.kernel();
  auto& classes = fixture.model.Classes();
  EXPECT_EQ(
      refhost::NameOf(presentation::CollectionMemberReference(kernel, classes, kCollection, "TAG")),
      "tag");
  EXPECT_FALSE(presentation::CollectionMemberReference(kernel, classes, kCollection, "NONE"));
  EXPECT_FALSE(presentation::CollectionMemberReference(kernel, classes, "no_such", "TAG"));
  EXPECT_TRUE(fixture.model.errors().empty());
}

// A host that finds nothing at all, and has no error log.
class EmptyKernel final : public host::Kernel {
 public:
  host::VariablePtr GetVariable(const host::ItemReferencePtr&) override { return nullptr; }
  host::ItemArrayPtr GetItemArray(const host::ItemReferencePtr&) override { return nullptr; }
  host::CollectionPtr GetCollection(const host::ItemReferencePtr&) override { return nullptr; }
  host::ItemPtr GetArrayElement(const host::ItemArrayPtr&, const host::Variant&) override {
    return nullptr;
  }
  host::ItemPtr GetCollectionMember(const host::CollectionPtr&, std::string_view) override {
    return nullptr;
  }
  host::MethodPtr GetMethod(const host::ItemReferencePtr&) override { return nullptr; }
};

// Item list, builtins and error log are all null. Classes forwards to the fixture's host classes
// so references can still be built.
class NoLogModel final : public host::ComponentModel {
 public:
  explicit NoLogModel(host::HostClasses& classes) : classes_(&classes) {}
  host::ItemListPtr Items() override { return nullptr; }
  host::MethodBuiltinsPtr GetBuiltins(const host::ObjectPtr&, std::string_view) override {
    return nullptr;
  }
  host::ErrorLogPtr ErrorLog() override { return nullptr; }
  host::HostClasses& Classes() override { return *classes_; }

 private:
  host::HostClasses* classes_;
};

// With no error log, a failed resolution must still return null without a crash. With the real log
// and the empty kernel, the failure logs exactly one message.
TEST_F(ResolutionTest, SurvivesAHostThatFindsNothing) {
  EmptyKernel kernel;
  NoLogModel model(fixture.model.Classes());
  EXPECT_FALSE(
      presentation::ResolvePath(kernel, model, {kArray, 1, {"TAG", Expect::Variable, kPosition}}));
  EXPECT_FALSE(
      presentation::CollectionMemberReference(kernel, model.Classes(), kCollection, "TAG"));
  // The real log still works with the empty kernel.
  EXPECT_FALSE(presentation::ResolvePath(kernel, fixture.model,
                                         {kArray, 1, {"TAG", Expect::Variable, kPosition}}));
  EXPECT_EQ(fixture.model.errors().size(), 1u);
}

}  // namespace
