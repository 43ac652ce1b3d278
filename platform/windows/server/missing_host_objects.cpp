/*
 * Gives one shared object for each of the host interfaces Kernel, ComponentModel and
 * ReferenceList, whose overridden members all throw a ComError with E_POINTER that names the
 * missing object. The three accessors return references to function-local statics, so each object
 * is built on first use and lives until static destruction. Code can bind these where the host
 * passed Nothing, and only a call that reaches one of their members fails.
 */
#include "platform/windows/server/missing_host_objects.h"

#include "platform/windows/com/com_error.h"

namespace platform::windows {
namespace {

// [[noreturn]] lets the overrides below omit a return although they declare result types.
// Missing("Kernel") throws with the text "Kernel is Nothing".
[[noreturn]] void Missing(const char* what) {
  throw ComError(E_POINTER, std::string(what) + " is Nothing");
}

class NoKernel final : public host::Kernel {
 public:
  host::VariablePtr GetVariable(const host::ItemReferencePtr&) override { Missing("Kernel"); }
  host::ItemArrayPtr GetItemArray(const host::ItemReferencePtr&) override { Missing("Kernel"); }
  host::CollectionPtr GetCollection(const host::ItemReferencePtr&) override { Missing("Kernel"); }
  host::ItemPtr GetArrayElement(const host::ItemArrayPtr&, const host::Variant&) override {
    Missing("Kernel");
  }
  host::ItemPtr GetCollectionMember(const host::CollectionPtr&, std::string_view) override {
    Missing("Kernel");
  }
  host::MethodPtr GetMethod(const host::ItemReferencePtr&) override { Missing("Kernel"); }
};

class NoComponentModel final : public host::ComponentModel {
 public:
  host::ItemListPtr Items() override { Missing("ComponentModel"); }
  host::MethodBuiltinsPtr GetBuiltins(const host::ObjectPtr&, std::string_view) override {
    Missing("ComponentModel");
  }
  host::ErrorLogPtr ErrorLog() override { Missing("ComponentModel"); }
  // Returns a reference, so throwing is the only way out when there is no object to refer to.
  host::HostClasses& Classes() override { Missing("ComponentModel"); }
};

class NoReferenceList final : public host::ReferenceList {
 public:
  void Add(host::ItemReferencePtr, std::int32_t, std::int32_t) override {
    Missing("the reference list");
  }
};

}  // namespace

// A function-local static is constructed once, on the first call, with thread-safe initialization,
// and every caller gets the same object.
host::Kernel& MissingKernel() {
  static NoKernel kernel;
  return kernel;
}

host::ComponentModel& MissingComponentModel() {
  static NoComponentModel model;
  return model;
}

host::ReferenceList& MissingReferenceList() {
  static NoReferenceList list;
  return list;
}

}  // namespace platform::windows
