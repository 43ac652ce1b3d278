/*
 * Builds the JSON dump of a computed model: component information first, then the non-empty
 * variable values under "state", an optional "notRead" list, one array per item kind, and the
 * model's error log last. Each converter downcasts the host interface pointers it meets to the
 * concrete refhost classes with dynamic_cast. A failed cast, including one on a null pointer,
 * turns the field into JSON null or drops the entry from its list. Unset std::optional fields also
 * become null. Keys appear in the order of the Add calls, which fixes the layout of the output.
 */
#include "tools/ddhost/cli/dump_json.h"

#include "refhost/command_objects.h"
#include "refhost/method_objects.h"
#include "refhost/presentation_objects.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"

namespace ddhost {
namespace {

using refhost::FlagSet;

// ComponentJson asks for the standard menu entries with ids 0 through this value inclusive, so
// "stdMenuEntries" holds 13 keys, "0" to "12", whenever kernel information is present.
constexpr std::int32_t kLastStdMenuId = 12;

// Turns an unset optional into null. Strings and booleans keep their JSON type, and every other T,
// integers and enums alike, is cast to a 64-bit integer, so an optional<int32_t> holding 7 prints
// as 7.
template <typename T>
Json Optional(const std::optional<T>& value) {
  if (!value) return Json();
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
    return Json(*value);
  } else {
    return Json(static_cast<std::int64_t>(*value));
  }
}

// Unset stays null; a set value goes through ValueJson, so its Variant type decides whether it
// prints as a number, a boolean or a text.
Json OptionalValue(const std::optional<host::Variant>& value) {
  return value ? ValueJson(*value) : Json();
}

// Gives null for a null reference; otherwise an object holding the referenced item's name and its
// kind as a plain integer.
Json Ref(const host::ItemReferencePtr& reference) {
  if (!reference) return Json();
  Json ref = Json::MakeObject();
  ref.Add("name", refhost::NameOf(reference));
  ref.Add("kind", static_cast<int>(refhost::KindOf(reference)));
  return ref;
}

// The indices set true, ascending.
Json IndicesSetTrue(const FlagSet& flags) {
  Json indices = Json::MakeArray();
  for (std::int32_t i = 0; i < FlagSet::kCapacity; ++i) {
    if (flags.IsTrue(i)) indices.Push(i);
  }
  return indices;
}

// The flags of an object the host created with the item: null while the component never touched
// them.
Json TrueFlags(const FlagSet& flags) {
  return flags.touched() ? IndicesSetTrue(flags) : Json();
}

// Null unless the list is a RefReferenceList, which also covers a null pointer; an empty list
// object gives [], so null and [] mean different things in the dump.
Json ReferenceNames(const host::ReferenceListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefReferenceList*>(list.get());
  if (ours == nullptr) return Json();
  Json names = Json::MakeArray();
  for (const std::string& name : ours->Names()) names.Push(name);
  return names;
}

// Same rule as ReferenceNames, applied to refresh-relation lists: null for a foreign or null list,
// else the referenced items' names in stored order.
Json RelationNames(const host::RelationItemListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefRelationItemList*>(list.get());
  if (ours == nullptr) return Json();
  Json names = Json::MakeArray();
  for (const auto& reference : ours->references) names.Push(refhost::NameOf(reference));
  return names;
}

std::string ItemName(const refhost::RefItemState& item) {
  return refhost::NameOf(item.reference);
}

// One object per entry, in the order of type.entries. An entry of another class still yields an
// object with all three fields null, so the array length always equals the entry count.
Json EnumEntries(const refhost::RefVariableType& type) {
  Json entries = Json::MakeArray();
  for (const auto& [value, entry] : type.entries) {
    const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
    Json json = Json::MakeObject();
    json.Add("value", ours ? Optional(ours->value) : Json());
    json.Add("description", ours ? Optional(ours->description) : Json());
    json.Add("help", ours ? Optional(ours->help) : Json());
    entries.Push(std::move(json));
  }
  return entries;
}

// One object per bit, in the order of type.bits. "outputStatuses" stays null unless the bit's
// status classes exist and hold a RefOutputStatusList.
Json BitEntries(const refhost::RefVariableType& type) {
  Json bits = Json::MakeArray();
  for (const auto& [bit, entry] : type.bits) {
    const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
    Json json = Json::MakeObject();
    json.Add("value", ours ? Optional(ours->value) : Json());
    json.Add("description", ours ? Optional(ours->description) : Json());
    json.Add("help", ours ? Optional(ours->help) : Json());
    const auto* classes =
        ours ? dynamic_cast<const refhost::RefStatusClasses*>(ours->status_classes.get()) : nullptr;
    // A bit's status classes are an object the component creates: once there, its flags are
    // listed even when none is set; null only where the bit has none.
    json.Add("statusClasses", classes ? IndicesSetTrue(classes->flags) : Json());
    Json outputs;
    if (const auto* list = classes ? dynamic_cast<const refhost::RefOutputStatusList*>(
                                         classes->output_statuses.get())
                                   : nullptr) {
      outputs = Json::MakeArray();
      for (const auto& status : list->statuses) {
        const auto* output = dynamic_cast<const refhost::RefOutputStatus*>(status.get());
        Json status_json = Json::MakeObject();
        status_json.Add("kind", output ? Optional(output->output_kind) : Json());
        Json flags = Json::MakeArray();
        // Every output status prints exactly two flags, positions 0 and 1. Each is null when
        // unset, or when the status is not a RefOutputStatus.
        for (std::int32_t i = 0; i < 2; ++i) {
          flags.Push(output ? Optional(output->flags.Get(i)) : Json());
        }
        status_json.Add("flags", std::move(flags));
        outputs.Push(std::move(status_json));
      }
    }
    json.Add("outputStatuses", std::move(outputs));
    bits.Push(std::move(json));
  }
  return bits;
}

// Null when the record is not a RefVariableType. Otherwise every scalar attribute is printed, with
// null for each one that is unset.
Json TypeJson(const host::VariableTypePtr& record) {
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(record.get());
  if (type == nullptr) return Json();
  Json json = Json::MakeObject();
  json.Add("code", Optional(type->type_code));
  json.Add("size", Optional(type->size));
  json.Add("arithmeticOption", Optional(type->arithmetic_option));
  json.Add("scalingFactor", OptionalValue(type->scaling_factor));
  json.Add("displayFormat", Optional(type->display_format));
  json.Add("editFormat", Optional(type->edit_format));
  json.Add("min", OptionalValue(type->min_value));
  json.Add("max", OptionalValue(type->max_value));
  json.Add("enumLimit", Optional(type->enum_limit));
  json.Add("highestBit", Optional(type->highest_bit));
  // A missing code reads as -1. Entries and bits are listed when the code names that type or when
  // any exists, so a type lacking a code still shows them.
  const std::int32_t code = type->type_code.value_or(-1);
  if (code == static_cast<std::int32_t>(host::TypeCode::Enumerated) || !type->entries.empty()) {
    json.Add("entries", EnumEntries(*type));
  }
  if (code == static_cast<std::int32_t>(host::TypeCode::BitEnumerated) || !type->bits.empty()) {
    json.Add("bits", BitEntries(*type));
  }
  // The indexed array appears by item name, or as null when the type has none of the expected
  // class.
  const auto* array = dynamic_cast<const refhost::RefItemArray*>(type->indexed_array.get());
  json.Add("indexedArray", array ? Json(ItemName(*array)) : Json());
  // Null unless an index value list of the expected class exists; each value goes through
  // ValueJson.
  Json index_values;
  if (const auto* list =
          dynamic_cast<const refhost::RefIndexValueList*>(type->index_values.get())) {
    index_values = Json::MakeArray();
    for (const host::Variant& value : list->values) index_values.Push(ValueJson(value));
  }
  json.Add("indexValues", std::move(index_values));
  return json;
}

// Name and validity are always present. "handling" stays null until the component touched the
// handling flags, and then read and write may each still be null.
Json VariableJson(const refhost::RefVariable& variable) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(variable));
  json.Add("valid", variable.valid);
  json.Add("label", Optional(variable.label));
  json.Add("help", Optional(variable.help));
  json.Add("unit", Optional(variable.constant_unit));
  json.Add("classFlags", variable.class_flags ? TrueFlags(variable.class_flags->flags) : Json());
  Json handling;
  if (variable.handling.touched()) {
    handling = Json::MakeObject();
    handling.Add("read", Optional(variable.handling.Get(host::kHandlingRead)));
    handling.Add("write", Optional(variable.handling.Get(host::kHandlingWrite)));
  }
  json.Add("handling", std::move(handling));
  json.Add("preEditActions", ReferenceNames(variable.pre_edit_actions));
  json.Add("postEditActions", ReferenceNames(variable.post_edit_actions));
  json.Add("postReadActions", ReferenceNames(variable.post_read_actions));
  json.Add("type", TypeJson(variable.type_record));
  return json;
}

// Skips entries that are not RefDataItem. "constant" is left out for reference items and
// "reference" for constant items, so an item whose type is unset or is neither gets both keys.
Json DataItems(const host::DataItemListPtr& list) {
  const auto* ours = dynamic_cast<const refhost::RefDataItemList*>(list.get());
  if (ours == nullptr) return Json();
  Json items = Json::MakeArray();
  for (const auto& entry : ours->items) {
    const auto* item = dynamic_cast<const refhost::RefDataItem*>(entry.get());
    if (item == nullptr) continue;
    Json json = Json::MakeObject();
    json.Add("type", Optional(item->type));
    if (item->type != host::kDataItemReference) json.Add("constant", Optional(item->constant));
    if (item->type != host::kDataItemConstant) {
      json.Add("reference", item->reference ? Json(refhost::NameOf(item->reference)) : Json());
    }
    json.Add("mask", Optional(item->mask));
    json.Add("isIndex", Optional(item->is_index));
    json.Add("isInfo", Optional(item->is_info));
    items.Push(std::move(json));
  }
  return items;
}

// "transactions" is always an array, with transactions of other classes skipped. "responseCodes"
// is null unless the command has a response code list of the expected class.
Json CommandJson(const refhost::RefCommand& command) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(command));
  json.Add("number", Optional(command.number));
  json.Add("operation", Optional(command.operation));
  Json transactions = Json::MakeArray();
  for (const auto& entry : command.transactions->transactions) {
    const auto* transaction = dynamic_cast<const refhost::RefTransaction*>(entry.get());
    if (transaction == nullptr) continue;
    Json item = Json::MakeObject();
    item.Add("number", Optional(transaction->number));
    item.Add("request", DataItems(transaction->request));
    item.Add("reply", DataItems(transaction->reply));
    transactions.Push(std::move(item));
  }
  json.Add("transactions", std::move(transactions));
  Json codes;
  if (const auto* list =
          dynamic_cast<const refhost::RefResponseCodeList*>(command.response_codes.get())) {
    codes = Json::MakeArray();
    for (const auto& entry : list->codes) {
      const auto* code = dynamic_cast<const refhost::RefResponseCode*>(entry.get());
      if (code == nullptr) continue;
      Json item = Json::MakeObject();
      item.Add("code", Optional(code->code));
      item.Add("type", Optional(code->code_type));
      item.Add("description", Optional(code->description));
      item.Add("help", Optional(code->help));
      codes.Push(std::move(item));
    }
  }
  json.Add("responseCodes", std::move(codes));
  return json;
}

// "items" is null unless the menu's list has the expected class. Each entry gives its reference
// and the two display flags, each of which is null when unset.
Json MenuJson(const refhost::RefMenu& menu) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(menu));
  json.Add("label", Optional(menu.label));
  Json items;
  if (const auto* list = dynamic_cast<const refhost::RefMenuItemList*>(menu.items.get())) {
    items = Json::MakeArray();
    for (const auto& entry : list->entries) {
      const auto* item = dynamic_cast<const refhost::RefMenuItem*>(entry.get());
      if (item == nullptr) continue;
      Json json_item = Json::MakeObject();
      json_item.Add("ref", Ref(item->reference));
      json_item.Add("displayValue", Optional(item->flags.Get(host::kMenuItemDisplayValue)));
      json_item.Add("readOnly", Optional(item->flags.Get(host::kMenuItemReadOnly)));
      items.Push(std::move(json_item));
    }
  }
  json.Add("items", std::move(items));
  return json;
}

// A method prints its name, label, help, class flags (null when the method has none, or while they
// are untouched) and validity.
Json MethodJson(const refhost::RefMethod& method) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(method));
  json.Add("label", Optional(method.label));
  json.Add("help", Optional(method.help));
  json.Add("classFlags", method.class_flags ? TrueFlags(method.class_flags->flags) : Json());
  json.Add("valid", method.valid);
  return json;
}

// "members" is null unless the member list has the expected class; members of other classes are
// skipped.
Json CollectionJson(const refhost::RefCollection& collection) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(collection));
  json.Add("label", Optional(collection.label));
  Json members;
  if (const auto* list =
          dynamic_cast<const refhost::RefCollectionMemberList*>(collection.members.get())) {
    members = Json::MakeArray();
    for (const auto& entry : list->members) {
      const auto* member = dynamic_cast<const refhost::RefCollectionMember*>(entry.get());
      if (member == nullptr) continue;
      Json item = Json::MakeObject();
      item.Add("name", Optional(member->name));
      item.Add("ref", Ref(member->reference));
      item.Add("description", Optional(member->description));
      item.Add("help", Optional(member->help));
      members.Push(std::move(item));
    }
  }
  json.Add("members", std::move(members));
  return json;
}

// "elements" is null unless the element list has the expected class; each element gives its index,
// reference, description and help.
Json ItemArrayJson(const refhost::RefItemArray& array) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(array));
  json.Add("help", Optional(array.help));
  Json elements;
  if (const auto* list =
          dynamic_cast<const refhost::RefItemArrayElementList*>(array.elements.get())) {
    elements = Json::MakeArray();
    for (const auto& entry : list->elements) {
      const auto* element = dynamic_cast<const refhost::RefItemArrayElement*>(entry.get());
      if (element == nullptr) continue;
      Json item = Json::MakeObject();
      item.Add("index", Optional(element->index));
      item.Add("ref", Ref(element->reference));
      item.Add("description", Optional(element->description));
      item.Add("help", Optional(element->help));
      elements.Push(std::move(item));
    }
  }
  json.Add("elements", std::move(elements));
  return json;
}

// Both lists of a relation print as names through RelationNames, so either can be null
// independently of the other.
Json RelationJson(const refhost::RefRefreshRelation& relation) {
  Json json = Json::MakeObject();
  json.Add("name", ItemName(relation));
  json.Add("refreshed", RelationNames(relation.refreshed));
  json.Add("triggers", RelationNames(relation.triggers));
  return json;
}

// Keeps the order of model.ItemsOf and silently drops items that are not of class Object, so the
// array can be shorter than the number of items of that kind.
template <typename Object, typename Convert>
Json KindArray(const refhost::Model& model, host::ItemKind kind, Convert convert) {
  Json array = Json::MakeArray();
  for (const host::ItemPtr& item : model.ItemsOf(kind)) {
    if (const auto* object = dynamic_cast<const Object*>(item.get())) array.Push(convert(*object));
  }
  return array;
}

// With null information every text field is null and "stdMenuEntries" is null rather than an empty
// object.
Json ComponentJson(host::IKernelInformation* information) {
  Json json = Json::MakeObject();
  // Calls the given IKernelInformation member function through its pointer; each call is made only
  // when information is not null.
  const auto text = [&](auto get) { return information ? Json((information->*get)()) : Json(); };
  json.Add("deviceName", text(&host::IKernelInformation::DeviceName));
  json.Add("deviceDescription", text(&host::IKernelInformation::DeviceDescription));
  json.Add("manufacturerName", text(&host::IKernelInformation::ManufacturerName));
  json.Add("localVersion", text(&host::IKernelInformation::GetLocalVersion));
  json.Add("serverName", text(&host::IKernelInformation::ServerName));
  json.Add("externalHelpFile", text(&host::IKernelInformation::ExternalHelpFile));
  Json menus;
  if (information != nullptr) {
    menus = Json::MakeObject();
    // The bound is inclusive, so ids 0 to kLastStdMenuId are each asked for once.
    for (std::int32_t id = 0; id <= kLastStdMenuId; ++id) {
      menus.Add(std::to_string(id), information->StdMenuEntry(id));
    }
  }
  json.Add("stdMenuEntries", std::move(menus));
  return json;
}

}  // namespace

// Byte, Integer and Long all widen to a 64-bit integer. Single goes through Json::Single, kept
// apart from Double. The final return covers a type value outside the listed cases.
Json ValueJson(const host::Variant& value) {
  switch (value.type()) {
    case host::Variant::Type::Empty:
      return Json();
    case host::Variant::Type::Byte:
      return Json(static_cast<std::int64_t>(value.AsByte()));
    case host::Variant::Type::Integer:
      return Json(static_cast<std::int64_t>(value.AsInteger()));
    case host::Variant::Type::Long:
      return Json(static_cast<std::int64_t>(value.AsLong()));
    case host::Variant::Type::Single:
      return Json::Single(value.AsSingle());
    case host::Variant::Type::Double:
      return Json(value.AsDouble());
    case host::Variant::Type::Boolean:
      return Json(value.AsBoolean());
    case host::Variant::Type::Text:
      return Json(value.AsText());
  }
  return Json();
}

Json DumpModel(refhost::Model& model, host::IKernelInformation* kernel_information,
               const std::vector<std::string>& not_read) {
  Json dump = Json::MakeObject();
  dump.Add("component", ComponentJson(kernel_information));
  Json state = Json::MakeObject();
  // "state" holds only variables with a non-empty value, keyed by item name; empty values are left
  // out rather than printed as null.
  for (const host::ItemPtr& item : model.ItemsOf(host::ItemKind::Variable)) {
    const auto* variable = dynamic_cast<const refhost::RefVariable*>(item.get());
    if (variable != nullptr && !variable->value.IsEmpty()) {
      state.Add(ItemName(*variable), ValueJson(variable->value));
    }
  }
  dump.Add("state", std::move(state));
  // The "notRead" key appears only when some variable could not be read, so its absence means
  // every value came from the device.
  if (!not_read.empty()) {
    Json names = Json::MakeArray();
    for (const std::string& name : not_read) names.Push(name);
    dump.Add("notRead", std::move(names));
  }
  dump.Add("variables",
           KindArray<refhost::RefVariable>(model, host::ItemKind::Variable, VariableJson));
  dump.Add("commands", KindArray<refhost::RefCommand>(model, host::ItemKind::Command, CommandJson));
  dump.Add("menus", KindArray<refhost::RefMenu>(model, host::ItemKind::Menu, MenuJson));
  dump.Add("methods", KindArray<refhost::RefMethod>(model, host::ItemKind::Method, MethodJson));
  dump.Add("collections",
           KindArray<refhost::RefCollection>(model, host::ItemKind::Collection, CollectionJson));
  dump.Add("itemArrays",
           KindArray<refhost::RefItemArray>(model, host::ItemKind::ItemArray, ItemArrayJson));
  dump.Add("relations", KindArray<refhost::RefRefreshRelation>(
                            model, host::ItemKind::RefreshRelation, RelationJson));
  Json errors = Json::MakeArray();
  for (const std::string& message : model.errors()) errors.Push(message);
  dump.Add("errorLog", std::move(errors));
  return dump;
}

}  // namespace ddhost
