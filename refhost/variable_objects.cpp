/*
 * Implements the reference host's variable objects. Each setter writes a journal entry through Log
 * and then stores its argument, and each getter that hands back an object logs through
 * LogReturning with that object's id beside the call. Enumeration and bit entries are kept in
 * lists keyed by value, where adding a value again replaces its entry. Indexed flags go into
 * FlagSets. A variable makes its own class flags and type record when it is built, so ClassFlags
 * and TypeRecord return an object even before any setter has run.
 */
#include "refhost/variable_objects.h"

#include <algorithm>

#include "refhost/host_classes.h"

namespace refhost {

// The class flags and type record both come from `classes` at construction. SetTypeRecord can
// replace the type record later, but nothing in this class replaces class_flags.
RefVariable::RefVariable(Journal& journal, ObjectId id, HostClassesImpl& classes)
    : RefItem<RefVariable>(journal, id),
      class_flags(classes.Make<RefClassFlags>()),
      type_record(classes.Make<RefVariableType>()) {}

host::ClassFlagsPtr RefVariable::ClassFlags() {
  // The id of the object being returned is logged with the call, next to the call's name.
  LogReturning("Variable.ClassFlags", IdOf(class_flags));
  return class_flags;
}
void RefVariable::ConstantUnit(std::string_view text) {
  Log("Variable.ConstantUnit", text);
  // The text is copied into an owned string because the view the component passes does not have to
  // outlive the call.
  constant_unit = std::string(text);
}
void RefVariable::Help(std::string_view text) {
  Log("Variable.Help", text);
  help = std::string(text);
}
void RefVariable::Label(std::string_view text) {
  Log("Variable.Label", text);
  label = std::string(text);
}
void RefVariable::PreEditActions(host::ReferenceListPtr list) {
  Log("Variable.PreEditActions", list);
  // Any earlier list is replaced. Passing null leaves the field null, which reads the same as
  // never set.
  pre_edit_actions = std::move(list);
}
void RefVariable::PostEditActions(host::ReferenceListPtr list) {
  Log("Variable.PostEditActions", list);
  post_edit_actions = std::move(list);
}
void RefVariable::PostReadActions(host::ReferenceListPtr list) {
  Log("Variable.PostReadActions", list);
  post_read_actions = std::move(list);
}
host::VariableTypePtr RefVariable::TypeRecord() {
  LogReturning("Variable.TypeRecord", IdOf(type_record));
  return type_record;
}
void RefVariable::SetTypeRecord(host::VariableTypePtr type) {
  Log("Variable.SetTypeRecord", type);
  type_record = std::move(type);
}
bool RefVariable::Valid() const {
  // A read is journaled like a write, so the journal shows when the component asked for validity.
  Log("Variable.Valid");
  return valid;
}
void RefVariable::Valid(bool new_valid) {
  Log("Variable.Valid", new_valid);
  valid = new_valid;
}
void RefVariable::Handling(std::int32_t index, bool new_value) {
  Log("Variable.Handling", index, new_value);
  handling.Set(index, new_value);
}
void RefVariable::SetReference(host::ItemReferencePtr new_reference) {
  Bind("Variable.SetReference", std::move(new_reference));
}
host::ItemPtr RefVariable::AsItem() {
  return ItemView("Variable.AsItem");
}
host::Variant RefVariable::Value() const {
  Log("Variable.Value");
  // Returns the device value the host placed in `value`. No method of this class lets the
  // component change it.
  return value;
}

void RefVariableType::TypeCode(std::int32_t code) {
  Log("VariableType.TypeCode", code);
  type_code = code;
}
void RefVariableType::Size(std::int16_t new_size) {
  Log("VariableType.Size", new_size);
  size = new_size;
}
void RefVariableType::ArithmeticOption(bool value) {
  Log("VariableType.ArithmeticOption", value);
  arithmetic_option = value;
}
void RefVariableType::MinValue(std::int32_t index, const host::Variant& value) {
  Log("VariableType.MinValue", index, value);
  // Only index 0 is stored. For example, MinValue(1, 5) is still logged but leaves min_value as it
  // was.
  if (index == 0) min_value = value;
}
void RefVariableType::MaxValue(std::int32_t index, const host::Variant& value) {
  Log("VariableType.MaxValue", index, value);
  if (index == 0) max_value = value;
}
void RefVariableType::ScalingFactor(const host::Variant& factor) {
  Log("VariableType.ScalingFactor", factor);
  scaling_factor = factor;
}
void RefVariableType::DisplayFormat(std::string_view format) {
  Log("VariableType.DisplayFormat", format);
  display_format = std::string(format);
}
void RefVariableType::EditFormat(std::string_view format) {
  Log("VariableType.EditFormat", format);
  edit_format = std::string(format);
}
void RefVariableType::EnumLimit(std::int32_t limit) {
  Log("VariableType.EnumLimit", limit);
  enum_limit = limit;
}
void RefVariableType::HighestBit(std::int32_t bit) {
  Log("VariableType.HighestBit", bit);
  highest_bit = bit;
}
host::EnumValuePtr RefVariableType::FindEnumValue(std::int32_t value) {
  // Searches entries linearly by value. For entries [(1,A),(3,B)], FindEnumValue(2) finds nothing,
  // so the result is null, and that null is what gets logged and returned.
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [value](const auto& entry) { return entry.first == value; });
  host::EnumValuePtr result = found == entries.end() ? nullptr : found->second;
  LogReturning("VariableType.FindEnumValue", IdOf(result), value);
  return result;
}

namespace {

// Keeps at most one pair per value. A value already present has its entry replaced in place, and a
// new value is appended, so the list keeps the order in which values were first added. For
// example, adding 1→A, then 2→B, then 1→C leaves [(1,C),(2,B)].
template <typename Ptr>
void AddByValue(std::vector<std::pair<std::int32_t, Ptr>>& list, std::int32_t value, Ptr entry) {
  const auto found = std::find_if(list.begin(), list.end(),
                                  [value](const auto& item) { return item.first == value; });
  if (found == list.end()) {
    list.emplace_back(value, std::move(entry));
  } else {
    found->second = std::move(entry);
  }
}

}  // namespace

void RefVariableType::AddEnumValue(std::int32_t value, host::EnumValuePtr entry) {
  Log("VariableType.AddEnumValue", value, entry);
  AddByValue(entries, value, std::move(entry));
}
void RefVariableType::AddBitEnumValue(std::int32_t bit, host::BitEnumValuePtr entry) {
  Log("VariableType.AddBitEnumValue", bit, entry);
  // Bit entries go to `bits`, a separate list from `entries`, so FindEnumValue never finds them.
  AddByValue(bits, bit, std::move(entry));
}
host::ItemArrayPtr RefVariableType::IndexedArray() {
  LogReturning("VariableType.IndexedArray", IdOf(indexed_array));
  return indexed_array;
}
void RefVariableType::SetIndexedArray(host::ItemArrayPtr array) {
  Log("VariableType.SetIndexedArray", array);
  indexed_array = std::move(array);
}
host::IndexValueListPtr RefVariableType::IndexValues() {
  LogReturning("VariableType.IndexValues", IdOf(index_values));
  return index_values;
}
void RefVariableType::SetIndexValues(host::IndexValueListPtr list) {
  Log("VariableType.SetIndexValues", list);
  index_values = std::move(list);
}

void RefEnumValue::EntryValue(std::int32_t new_value) {
  Log("EnumValue.EntryValue", new_value);
  value = new_value;
}
void RefEnumValue::EntryDescription(std::string_view text) {
  Log("EnumValue.EntryDescription", text);
  description = std::string(text);
}
std::string RefEnumValue::EntryDescription() const {
  Log("EnumValue.EntryDescription");
  // An unset description reads as an empty string, so through this getter the component cannot
  // tell unset from set-to-empty. The optional field still shows the difference for inspection.
  return description.value_or(std::string());
}
void RefEnumValue::EntryHelp(std::string_view text) {
  Log("EnumValue.EntryHelp", text);
  help = std::string(text);
}

void RefBitEnumValue::EntryValue(std::int32_t bit) {
  Log("BitEnumValue.EntryValue", bit);
  value = bit;
}
void RefBitEnumValue::EntryDescription(std::string_view text) {
  Log("BitEnumValue.EntryDescription", text);
  description = std::string(text);
}
std::string RefBitEnumValue::EntryDescription() const {
  Log("BitEnumValue.EntryDescription");
  return description.value_or(std::string());
}
void RefBitEnumValue::EntryHelp(std::string_view text) {
  Log("BitEnumValue.EntryHelp", text);
  help = std::string(text);
}
void RefBitEnumValue::ClassFlags(host::ClassFlagsPtr flags) {
  Log("BitEnumValue.ClassFlags", flags);
  // The flag is raised even when `flags` is null, so a call that passes null can be told from no
  // call at all.
  class_flags_set = true;
  class_flags = std::move(flags);
}
host::StatusClassesPtr RefBitEnumValue::StatusClasses() {
  LogReturning("BitEnumValue.StatusClasses", IdOf(status_classes));
  return status_classes;
}
void RefBitEnumValue::StatusClasses(host::StatusClassesPtr classes) {
  Log("BitEnumValue.StatusClasses", classes);
  status_classes_set = true;
  status_classes = std::move(classes);
}
void RefBitEnumValue::Action(host::ItemReferencePtr method) {
  Log("BitEnumValue.Action", method);
  action_set = true;
  action = std::move(method);
}

host::OutputStatusListPtr RefStatusClasses::OutputStatuses() {
  LogReturning("StatusClasses.OutputStatuses", IdOf(output_statuses));
  return output_statuses;
}
void RefStatusClasses::OutputStatuses(host::OutputStatusListPtr list) {
  Log("StatusClasses.OutputStatuses", list);
  output_statuses = std::move(list);
}
void RefStatusClasses::Flag(std::int32_t index, bool value) {
  Log("StatusClasses.Flag", index, value);
  flags.Set(index, value);
}

void RefOutputStatusList::Add(host::OutputStatusPtr status) {
  Log("OutputStatusList.Add", status);
  // Appends without checking for duplicates, so a status added twice appears twice.
  statuses.push_back(std::move(status));
}

void RefOutputStatus::Flag(std::int32_t index, bool value) {
  Log("OutputStatus.Flag", index, value);
  flags.Set(index, value);
}
void RefOutputStatus::OutputKind(std::int32_t kind) {
  Log("OutputStatus.OutputKind", kind);
  output_kind = kind;
}

void RefClassFlags::Flag(std::int32_t index, bool value) {
  Log("ClassFlags.Flag", index, value);
  flags.Set(index, value);
}

void RefIndexValueList::Add(const host::Variant& value) {
  Log("IndexValueList.Add", value);
  // Each value is copied onto the end, keeping the order of the calls.
  values.push_back(value);
}

}  // namespace refhost
