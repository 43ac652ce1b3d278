#include "refhost/model.h"

#include <cmath>

namespace refhost {

void RefItemList::Add(host::ItemPtr item) {
  Log("ItemList.Add", item);
  if (!item) return;
  if (RefItemState* state = StateOf(item); state != nullptr && state->reference) {
    const auto& reference = state->reference;
    index_.emplace(Key{KindOf(reference), std::string(NameOf(reference))}, items_.size());
  }
  items_.push_back(std::move(item));
}

host::ItemPtr RefItemList::Find(const host::ItemReferencePtr& reference) {
  host::ItemPtr item = reference ? Lookup(KindOf(reference), NameOf(reference)) : nullptr;
  LogReturning("ItemList.Find", IdOf(item), reference);
  return item;
}

std::size_t RefItemList::IndexOf(host::ItemKind kind, std::string_view name) const {
  const auto found = index_.find(KeyView{kind, name});
  return found == index_.end() ? items_.size() : found->second;
}

host::ItemPtr RefItemList::Lookup(host::ItemKind kind, std::string_view name) const {
  const std::size_t index = IndexOf(kind, name);
  return index < items_.size() ? items_[index] : nullptr;
}

host::Item* RefItemList::ItemNamed(host::ItemKind kind, std::string_view name) const {
  const std::size_t index = IndexOf(kind, name);
  return index < items_.size() ? items_[index].get() : nullptr;
}

void RefErrorLog::Add(std::string_view text) {
  Log("ErrorLog.Add", text);
  messages.emplace_back(text);
}

host::ItemPtr RefKernel::Resolve(const host::ItemReferencePtr& reference, host::ItemKind kind) {
  if (!reference || KindOf(reference) != kind) return nullptr;
  host::ItemPtr item = model_->item_list().Lookup(kind, NameOf(reference));
  if (!item) return nullptr;
  if (RefItemState* state = StateOf(item); state != nullptr && !state->computed) {
    model_->Compute(item);
  }
  return item;
}

host::VariablePtr RefKernel::GetVariable(const host::ItemReferencePtr& reference) {
  const bool on = journal().enabled();
  auto item = Resolve(reference, host::ItemKind::Variable);
  auto variable = std::dynamic_pointer_cast<host::Variable>(item);
  if (on) journal().Record(id(), "Kernel.GetVariable", {ToArg(reference)}, IdOf(variable));
  return variable;
}

host::ItemArrayPtr RefKernel::GetItemArray(const host::ItemReferencePtr& reference) {
  const bool on = journal().enabled();
  auto array =
      std::dynamic_pointer_cast<host::ItemArray>(Resolve(reference, host::ItemKind::ItemArray));
  if (on) journal().Record(id(), "Kernel.GetItemArray", {ToArg(reference)}, IdOf(array));
  return array;
}

host::CollectionPtr RefKernel::GetCollection(const host::ItemReferencePtr& reference) {
  const bool on = journal().enabled();
  auto collection =
      std::dynamic_pointer_cast<host::Collection>(Resolve(reference, host::ItemKind::Collection));
  if (on) journal().Record(id(), "Kernel.GetCollection", {ToArg(reference)}, IdOf(collection));
  return collection;
}

host::ItemPtr RefKernel::GetArrayElement(const host::ItemArrayPtr& array,
                                         const host::Variant& index) {
  host::ItemPtr result;
  const auto* ours = dynamic_cast<const RefItemArray*>(array.get());
  const auto* list =
      ours ? dynamic_cast<const RefItemArrayElementList*>(ours->elements.get()) : nullptr;
  // A text that spells no number selects no element; an empty value selects index 0.
  const bool usable =
      index.type() != host::Variant::Type::Text || index.ToNumber() != 0.0 || index.AsText() == "0";
  if (list != nullptr && usable) {
    const double wanted = index.ToNumber();
    for (const auto& element : list->elements) {
      const auto* entry = dynamic_cast<const RefItemArrayElement*>(element.get());
      if (entry == nullptr || !entry->index || static_cast<double>(*entry->index) != wanted)
        continue;
      if (entry->reference) {
        result = Resolve(entry->reference, KindOf(entry->reference));
      }
      break;
    }
  }
  if (journal().enabled()) {
    journal().Record(id(), "Kernel.GetArrayElement", {ToArg(array), ToArg(index)}, IdOf(result));
  }
  return result;
}

host::ItemPtr RefKernel::GetCollectionMember(const host::CollectionPtr& collection,
                                             std::string_view name) {
  host::ItemPtr result;
  const auto* ours = dynamic_cast<const RefCollection*>(collection.get());
  const auto* list =
      ours ? dynamic_cast<const RefCollectionMemberList*>(ours->members.get()) : nullptr;
  if (list != nullptr) {
    for (const auto& member : list->members) {
      const auto* entry = dynamic_cast<const RefCollectionMember*>(member.get());
      if (entry == nullptr || entry->name != name) continue;
      if (entry->reference) result = Resolve(entry->reference, KindOf(entry->reference));
      break;
    }
  }
  if (journal().enabled()) {
    journal().Record(id(), "Kernel.GetCollectionMember", {ToArg(collection), ToArg(name)},
                     IdOf(result));
  }
  return result;
}

host::MethodPtr RefKernel::GetMethod(const host::ItemReferencePtr& reference) {
  const bool on = journal().enabled();
  auto method = std::dynamic_pointer_cast<host::Method>(Resolve(reference, host::ItemKind::Method));
  if (on) journal().Record(id(), "Kernel.GetMethod", {ToArg(reference)}, IdOf(method));
  return method;
}

Model::Model(host::IDDDataModel& component)
    : component_(&component),
      classes_(journal_),
      items_(classes_.Make<RefItemList>()),
      error_log_(classes_.Make<RefErrorLog>()),
      command_list_(classes_.Make<RefReferenceList>()),
      relation_list_(classes_.Make<RefReferenceList>()),
      kernel_(std::make_shared<RefKernel>(journal_, classes_.NextId(), *this)) {}

host::ItemListPtr Model::Items() {
  return items_;
}

host::MethodBuiltinsPtr Model::GetBuiltins(const host::ObjectPtr& obj, std::string_view name) {
  if (!builtins_factory_) return nullptr;
  return builtins_factory_(*this, obj, name);
}

host::ErrorLogPtr Model::ErrorLog() {
  return error_log_;
}

void Model::RegisterAll() {
  auto& c = *component_;
  c.InitArrays(*this, *command_list_, *relation_list_);
  c.InitCollections(*this, *command_list_, *relation_list_);
  c.InitVariables(*this, *command_list_, *relation_list_);
  c.InitCommands(*this, *command_list_, *relation_list_);
  c.InitMenus(*this, *command_list_, *relation_list_);
  c.InitMethods(*this, *command_list_, *relation_list_);
  c.InitRelations(*this, *command_list_, *relation_list_);
  c.InitEditDisplays(*this, *command_list_, *relation_list_);
}

void Model::ComputeAll() {
  for (host::ItemKind kind :
       {host::ItemKind::ItemArray, host::ItemKind::Collection, host::ItemKind::Variable,
        host::ItemKind::Command, host::ItemKind::Menu, host::ItemKind::Method,
        host::ItemKind::RefreshRelation}) {
    for (const host::ItemPtr& item : ItemsOf(kind)) Compute(item);
  }
}

bool Model::Compute(host::ItemKind kind, std::string_view name) {
  host::ItemPtr item = items_->Lookup(kind, name);
  if (!item) return false;
  Compute(item);
  return true;
}

void Model::Compute(const host::ItemPtr& item) {
  RefItemState* state = StateOf(item);
  if (state == nullptr || !state->reference) return;
  // Marked first: a lookup of this item while it is being computed returns it as it stands.
  state->computed = true;
  const std::string name = NameOf(state->reference);
  host::ObjectPtr obj = std::dynamic_pointer_cast<host::Object>(item);
  if (journal_.enabled()) {
    journal_.Record(ObjectId{}, "Host.Compute", {RefObject::ToArg(name)}, IdOf(obj));
  }
  auto& c = *component_;
  switch (KindOf(state->reference)) {
    case host::ItemKind::Variable:
      c.ComputeVarAttrs(*kernel_, *this, name, obj);
      c.ComputeVarValidity(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::Command:
      c.ComputeCmdAttrs(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::Menu:
      c.ComputeMenuAttrs(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::Method:
      c.ComputeMethodAttrs(*kernel_, *this, name, obj);
      c.ComputeMethodValidity(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::RefreshRelation:
      c.ComputeRefreshSpecifier(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::ItemArray:
      c.ComputeArrayAttrs(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::Collection:
      c.ComputeCollectionAttrs(*kernel_, *this, name, obj);
      break;
    case host::ItemKind::EditDisplay:
      c.ComputeEditDisplayAttrs(*kernel_, *this, name, obj);
      break;
  }
}

std::vector<host::ItemPtr> Model::ItemsOf(host::ItemKind kind) const {
  std::vector<host::ItemPtr> result;
  for (const host::ItemPtr& item : items_->items()) {
    const RefItemState* state = StateOf(item);
    if (state != nullptr && state->reference && KindOf(state->reference) == kind) {
      result.push_back(item);
    }
  }
  return result;
}

RefVariable* Model::VariableNamed(std::string_view name) const {
  return dynamic_cast<RefVariable*>(items_->ItemNamed(host::ItemKind::Variable, name));
}

bool Model::SetValue(std::string_view variable, host::Variant value) {
  RefVariable* found = VariableNamed(variable);
  if (!found) return false;
  found->value = std::move(value);
  return true;
}

host::Variant Model::Value(std::string_view variable) const {
  const RefVariable* found = VariableNamed(variable);
  return found ? found->value : host::Variant();
}

void Model::ClearValues() {
  for (const host::ItemPtr& item : ItemsOf(host::ItemKind::Variable)) {
    if (auto variable = std::dynamic_pointer_cast<RefVariable>(item)) variable->value = {};
  }
}

RefItemState* StateOf(const host::ItemPtr& item) {
  return dynamic_cast<RefItemState*>(item.get());
}

}  // namespace refhost
