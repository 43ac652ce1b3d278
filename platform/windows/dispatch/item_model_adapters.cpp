// The shared item model over late-bound host objects.

#include "platform/windows/com/com_error.h"
#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// Implements host::ItemReference over a host object. An ItemKind crosses to the host as a 32-bit
// Long in both directions, so its numeric values must agree with the host's numbering.
class ItemReferenceAdapter final : public Adapter<host::ItemReference> {
 public:
  using Adapter::Adapter;
  void SetReference(std::string_view name, host::ItemKind kind) override {
    // Arguments go in the order name, then kind. The built argument list is moved into Call.
    Call(L"SetReference", std::move(Arguments().Text(name).Long(static_cast<std::int32_t>(kind))));
  }
  std::string Name() const override { return CallText(L"Name"); }
  // The Long from the host is cast without a range check. Any number becomes an ItemKind, even one
  // with no named enumerator.
  host::ItemKind Kind() const override { return static_cast<host::ItemKind>(CallLong(L"Kind")); }
};

// Each As… member asks the host for the same item seen as one class. The result goes through that
// class's Adapt… function.
class ItemAdapter final : public Adapter<host::Item> {
 public:
  using Adapter::Adapter;
  host::ItemReferencePtr Reference() override {
    return AdaptItemReference(CallObject(L"Reference"));
  }
  host::VariablePtr AsVariable() override { return AdaptVariable(CallObject(L"AsVariable")); }
  host::MethodPtr AsMethod() override { return AdaptMethod(CallObject(L"AsMethod")); }
  host::ItemArrayPtr AsItemArray() override { return AdaptItemArray(CallObject(L"AsItemArray")); }
  host::CollectionPtr AsCollection() override {
    return AdaptCollection(CallObject(L"AsCollection"));
  }
};

class ItemListAdapter final : public Adapter<host::ItemList> {
 public:
  using Adapter::Adapter;
  void Add(host::ItemPtr item) override {
    // DispatchOf turns the host-side item back into an IDispatch, so the host receives an object
    // argument and not a copy of the item.
    Call(L"Add", std::move(Arguments().Object(DispatchOf(item))));
  }
  host::ItemPtr Find(const host::ItemReferencePtr& reference) override {
    return AdaptItem(CallObject(L"Find", std::move(Arguments().Object(DispatchOf(reference)))));
  }
};

class ReferenceListAdapter final : public Adapter<host::ReferenceList> {
 public:
  using Adapter::Adapter;
  // Arguments go in the order reference, position, flag, which matches what kReferenceList's Add
  // reads back as arguments 0, 1 and 2.
  void Add(host::ItemReferencePtr reference, std::int32_t position, std::int32_t flag) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(reference)).Long(position).Long(flag)));
  }
};

class ErrorLogAdapter final : public Adapter<host::ErrorLog> {
 public:
  using Adapter::Adapter;
  void Add(std::string_view text) override { Call(L"Add", std::move(Arguments().Text(text))); }
};

class KernelAdapter final : public Adapter<host::Kernel> {
 public:
  using Adapter::Adapter;
  host::VariablePtr GetVariable(const host::ItemReferencePtr& reference) override {
    return AdaptVariable(Get(L"GetVariable", reference));
  }
  host::ItemArrayPtr GetItemArray(const host::ItemReferencePtr& reference) override {
    return AdaptItemArray(Get(L"GetItemArray", reference));
  }
  host::CollectionPtr GetCollection(const host::ItemReferencePtr& reference) override {
    return AdaptCollection(Get(L"GetCollection", reference));
  }
  host::ItemPtr GetArrayElement(const host::ItemArrayPtr& array,
                                const host::Variant& index) override {
    // The index goes to the host as a variant through Value. Its type is whatever the caller put
    // in the host::Variant.
    return AdaptItem(CallObject(L"GetArrayElement",
                                std::move(Arguments().Object(DispatchOf(array)).Value(index))));
  }
  host::ItemPtr GetCollectionMember(const host::CollectionPtr& collection,
                                    std::string_view name) override {
    return AdaptItem(CallObject(L"GetCollectionMember",
                                std::move(Arguments().Object(DispatchOf(collection)).Text(name))));
  }
  host::MethodPtr GetMethod(const host::ItemReferencePtr& reference) override {
    return AdaptMethod(Get(L"GetMethod", reference));
  }

 private:
  // Shared by the four lookups that take only an item reference. GetArrayElement and
  // GetCollectionMember need a second argument, so they build their calls themselves.
  Dispatch Get(const wchar_t* name, const host::ItemReferencePtr& reference) const {
    return CallObject(name, std::move(Arguments().Object(DispatchOf(reference))));
  }
};

class ComponentModelAdapter final : public Adapter<host::ComponentModel> {
 public:
  using Adapter::Adapter;
  host::ItemListPtr Items() override { return AdaptItemList(CallObject(L"Items")); }
  host::MethodBuiltinsPtr GetBuiltins(const host::ObjectPtr& obj, std::string_view name) override {
    return AdaptMethodBuiltins(
        CallObject(L"GetBuiltins", std::move(Arguments().Object(DispatchOf(obj)).Text(name))));
  }
  host::ErrorLogPtr ErrorLog() override { return AdaptErrorLog(CallObject(L"ErrorLog")); }
  // The host's classes are asked for once per call of the component and kept for that call.
  host::HostClasses& Classes() override {
    // Only the first call reaches the host. If the host returns Nothing, classes_ stays null and
    // the error is thrown, so a later call asks the host again.
    if (!classes_) {
      classes_ = AdaptHostClasses(CallObject(L"Classes"));
      // Classes returns a reference and has no null to give back, so a missing object can only be
      // reported by throwing.
      if (!classes_) throw ComError(E_POINTER, "Classes is Nothing");
    }
    return *classes_;
  }

 private:
  // This member owns the classes adapter. The reference Classes hands out is valid only while this
  // ComponentModelAdapter lives.
  std::unique_ptr<host::HostClasses> classes_;
};

}  // namespace

// A null Dispatch gives null. Otherwise the Dispatch moves into a KernelAdapter owned solely by
// the caller.
std::unique_ptr<host::Kernel> AdaptKernel(Dispatch object) {
  if (!object) return nullptr;
  return std::make_unique<KernelAdapter>(std::move(object));
}

std::unique_ptr<host::ComponentModel> AdaptComponentModel(Dispatch object) {
  if (!object) return nullptr;
  return std::make_unique<ComponentModelAdapter>(std::move(object));
}

// Unlike the Kernel and ComponentModel factories, these build through MakeAdapter and return the
// host's Ptr types.
host::ItemReferencePtr AdaptItemReference(Dispatch object) {
  return MakeAdapter<ItemReferenceAdapter>(std::move(object));
}
host::ItemPtr AdaptItem(Dispatch object) {
  return MakeAdapter<ItemAdapter>(std::move(object));
}
host::ItemListPtr AdaptItemList(Dispatch object) {
  return MakeAdapter<ItemListAdapter>(std::move(object));
}
host::ReferenceListPtr AdaptReferenceList(Dispatch object) {
  return MakeAdapter<ReferenceListAdapter>(std::move(object));
}
host::ErrorLogPtr AdaptErrorLog(Dispatch object) {
  return MakeAdapter<ErrorLogAdapter>(std::move(object));
}

}  // namespace platform::windows
