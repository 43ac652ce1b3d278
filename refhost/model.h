#pragma once

// Our host's item model: the store of every registered item and of the device's values, the
// error log, the kernel's lookups, and the calls a host makes on the component.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/dd_data_model.h"
#include "host/item_model.h"
#include "refhost/host_classes.h"
#include "refhost/journal.h"

namespace refhost {

class Model;

class RefItemList final : public host::ItemList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::ItemPtr item) override;
  host::ItemPtr Find(const host::ItemReferencePtr& reference) override;

  // Lookup without journaling, for the host's own use.
  host::ItemPtr Lookup(host::ItemKind kind, std::string_view name) const;
  // The same without taking a share of the item, for lookups on every request of a device.
  host::Item* ItemNamed(host::ItemKind kind, std::string_view name) const;
  const std::vector<host::ItemPtr>& items() const { return items_; }

 private:
  // Names are looked up as views, so that a lookup allocates nothing.
  struct KeyView {
    host::ItemKind kind;
    std::string_view name;
  };
  struct Key {
    host::ItemKind kind;
    std::string name;
    operator KeyView() const { return {kind, name}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(KeyView key) const {
      return std::hash<std::string_view>{}(key.name) ^ static_cast<std::size_t>(key.kind);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(KeyView a, KeyView b) const { return a.kind == b.kind && a.name == b.name; }
  };
  std::size_t IndexOf(host::ItemKind kind, std::string_view name) const;

  std::vector<host::ItemPtr> items_;  // in the order they were added
  std::unordered_map<Key, std::size_t, KeyHash, KeyEqual> index_;
};

class RefErrorLog final : public host::ErrorLog, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(std::string_view text) override;
  std::vector<std::string> messages;
};

class RefKernel final : public host::Kernel, public RefObject {
 public:
  RefKernel(Journal& journal, ObjectId id, Model& model) : RefObject(journal, id), model_(&model) {}

  host::VariablePtr GetVariable(const host::ItemReferencePtr& reference) override;
  host::ItemArrayPtr GetItemArray(const host::ItemReferencePtr& reference) override;
  host::CollectionPtr GetCollection(const host::ItemReferencePtr& reference) override;
  host::ItemPtr GetArrayElement(const host::ItemArrayPtr& array,
                                const host::Variant& index) override;
  host::ItemPtr GetCollectionMember(const host::CollectionPtr& collection,
                                    std::string_view name) override;
  host::MethodPtr GetMethod(const host::ItemReferencePtr& reference) override;

 private:
  // The item named by `reference`, computed first if the host never asked for it.
  host::ItemPtr Resolve(const host::ItemReferencePtr& reference, host::ItemKind kind);
  Model* model_;
};

// Produces the builtins for one method run (the methods' host side plugs in here).
using BuiltinsFactory =
    std::function<host::MethodBuiltinsPtr(Model&, const host::ObjectPtr&, std::string_view)>;

class Model final : public host::ComponentModel {
 public:
  explicit Model(host::IDDDataModel& component);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // host::ComponentModel
  host::ItemListPtr Items() override;
  host::MethodBuiltinsPtr GetBuiltins(const host::ObjectPtr& obj, std::string_view name) override;
  host::ErrorLogPtr ErrorLog() override;
  host::HostClasses& Classes() override { return classes_; }

  // The host's side.
  Journal& journal() { return journal_; }
  HostClassesImpl& classes() { return classes_; }
  host::Kernel& kernel() { return *kernel_; }
  host::IDDDataModel& component() { return *component_; }
  RefItemList& item_list() { return *items_; }
  RefReferenceList& command_list() { return *command_list_; }
  RefReferenceList& relation_list() { return *relation_list_; }
  const std::vector<std::string>& errors() const { return error_log_->messages; }

  // Every Init… operation once: arrays, collections, variables, commands, menus, methods,
  // relations, edit displays.
  void RegisterAll();
  // Computes every item once: item arrays, collections, variables (attributes, then validity),
  // commands, menus, methods (attributes, then validity), relations; within a kind in
  // registration order.
  void ComputeAll();
  // Asks the component for one item's attributes (and, for variables and methods, validity).
  // Returns false when no item of that kind and name is registered.
  bool Compute(host::ItemKind kind, std::string_view name);
  void Compute(const host::ItemPtr& item);

  // The items of one kind, in registration order.
  std::vector<host::ItemPtr> ItemsOf(host::ItemKind kind) const;
  template <typename T>
  std::shared_ptr<T> Find(host::ItemKind kind, std::string_view name) const {
    return std::dynamic_pointer_cast<T>(items_->Lookup(kind, name));
  }
  std::shared_ptr<RefVariable> Variable(std::string_view name) const {
    return Find<RefVariable>(host::ItemKind::Variable, name);
  }
  // The variable without taking a share of it; null when no variable has that name.
  RefVariable* VariableNamed(std::string_view name) const;

  // The device's current values. Setting a value of an unknown variable returns false.
  bool SetValue(std::string_view variable, host::Variant value);
  host::Variant Value(std::string_view variable) const;
  // Every variable's value becomes empty.
  void ClearValues();

  void SetBuiltinsFactory(BuiltinsFactory factory) { builtins_factory_ = std::move(factory); }
  const BuiltinsFactory& builtins_factory() const { return builtins_factory_; }

 private:
  host::IDDDataModel* component_;
  Journal journal_;
  HostClassesImpl classes_;
  std::shared_ptr<RefItemList> items_;
  std::shared_ptr<RefErrorLog> error_log_;
  std::shared_ptr<RefReferenceList> command_list_;
  std::shared_ptr<RefReferenceList> relation_list_;
  std::shared_ptr<RefKernel> kernel_;
  BuiltinsFactory builtins_factory_;
};

// The state of an item as the host keeps it (its reference and whether it has been computed).
RefItemState* StateOf(const host::ItemPtr& item);

}  // namespace refhost
