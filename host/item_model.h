#pragma once

// The host's shared item model as the component sees it. The host owns every object; the
// component creates objects of the host's creatable classes (through HostClasses), fills them,
// hands them over and keeps nothing. Texts passed in are copied by the host.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/variant.h"

namespace host {

enum class ItemKind : std::int32_t {
  Variable = 0,
  Command = 1,
  Menu = 2,
  EditDisplay = 3,
  Method = 4,
  RefreshRelation = 5,
  ItemArray = 8,
  Collection = 9,
};

// Every item object the host hands to a Compute… operation derives from Object, so that the
// component can check that an object is of the kind its name says before it fills it.
class Object {
 public:
  virtual ~Object() = default;
};
using ObjectPtr = std::shared_ptr<Object>;

class ItemReference;
class Item;
class ItemList;
class ReferenceList;
class ErrorLog;
class Kernel;
class ComponentModel;
class HostClasses;
class Variable;
class Method;
class ItemArray;
class Collection;
class MethodBuiltins;

using ItemReferencePtr = std::shared_ptr<ItemReference>;
using ItemPtr = std::shared_ptr<Item>;
using ItemListPtr = std::shared_ptr<ItemList>;
using ReferenceListPtr = std::shared_ptr<ReferenceList>;
using ErrorLogPtr = std::shared_ptr<ErrorLog>;
using VariablePtr = std::shared_ptr<Variable>;
using MethodPtr = std::shared_ptr<Method>;
using ItemArrayPtr = std::shared_ptr<ItemArray>;
using CollectionPtr = std::shared_ptr<Collection>;
using MethodBuiltinsPtr = std::shared_ptr<MethodBuiltins>;

// Names an item: its name and kind.
class ItemReference {
 public:
  virtual ~ItemReference() = default;
  virtual void SetReference(std::string_view name, ItemKind kind) = 0;
  virtual std::string Name() const = 0;
  virtual ItemKind Kind() const = 0;
};

// The generic view of any item, with its typed views. A typed view of another kind is null.
class Item {
 public:
  virtual ~Item() = default;
  virtual ItemReferencePtr Reference() = 0;
  virtual VariablePtr AsVariable() = 0;
  virtual MethodPtr AsMethod() = 0;
  virtual ItemArrayPtr AsItemArray() = 0;
  virtual CollectionPtr AsCollection() = 0;
};

// The list of all registered items.
class ItemList {
 public:
  virtual ~ItemList() = default;
  virtual void Add(ItemPtr item) = 0;
  virtual ItemPtr Find(const ItemReferencePtr& reference) = 0;
};

// A list of references (CommandList, RelationList, a variable's action lists). With position 1
// the new reference goes in front of those added before; with position 0 it is appended.
class ReferenceList {
 public:
  virtual ~ReferenceList() = default;
  virtual void Add(ItemReferencePtr reference, std::int32_t position, std::int32_t flag) = 0;
};

class ErrorLog {
 public:
  virtual ~ErrorLog() = default;
  virtual void Add(std::string_view text) = 0;
};

// Lookups of items by reference, passed to every computation. A lookup that finds nothing
// returns null; the component must cope with that.
class Kernel {
 public:
  virtual ~Kernel() = default;
  virtual VariablePtr GetVariable(const ItemReferencePtr& reference) = 0;
  virtual ItemArrayPtr GetItemArray(const ItemReferencePtr& reference) = 0;
  virtual CollectionPtr GetCollection(const ItemReferencePtr& reference) = 0;
  // The element of `array` whose index equals `index` (a value as read, passed on unchanged).
  virtual ItemPtr GetArrayElement(const ItemArrayPtr& array, const Variant& index) = 0;
  virtual ItemPtr GetCollectionMember(const CollectionPtr& collection, std::string_view name) = 0;
  virtual MethodPtr GetMethod(const ItemReferencePtr& reference) = 0;
};

// The host's data model of this device, passed to every call.
class ComponentModel {
 public:
  virtual ~ComponentModel() = default;
  virtual ItemListPtr Items() = 0;
  // The builtins for one run of method `name`.
  virtual MethodBuiltinsPtr GetBuiltins(const ObjectPtr& obj, std::string_view name) = 0;
  virtual ErrorLogPtr ErrorLog() = 0;
  // The host's creatable classes. On the host's own platform these are the classes of its type
  // libraries that a component creates by name; here the host hands them out with the model.
  virtual HostClasses& Classes() = 0;
};

}  // namespace host
