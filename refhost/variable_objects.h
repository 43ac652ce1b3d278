/*
 * Declares the reference host's implementations of the host's variable interfaces, each as a final
 * class that also derives from RefObject (RefVariable through RefItem<RefVariable>). Every
 * method's state is a public field that a test or the host can read once the component has run.
 * Optional fields hold what a setter wrote, pointer fields stay null until set, and FlagSets
 * collect flags by index. A variable holds its type record and class flags, and the type record in
 * turn holds enumeration and bit entries, an indexed array and index values, so one variable is
 * built up as a small tree of these objects.
 */
#pragma once

// The reference host's variable classes. Every attribute starts unset (std::nullopt or null),
// so that what the component wrote can be told from what it left alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/variable.h"
#include "refhost/item.h"
#include "refhost/references.h"

namespace refhost {

// Declared ahead because RefVariable's constructor and its class_flags field name these classes
// before their definitions below.
class HostClassesImpl;
class RefVariableType;
class RefClassFlags;

class RefVariable final : public host::Variable, public RefItem<RefVariable> {
 public:
  // Takes the journal, the variable's own id and the class factory, which makes the initial class
  // flags and type record.
  RefVariable(Journal& journal, ObjectId id, HostClassesImpl& classes);

  host::ClassFlagsPtr ClassFlags() override;
  void ConstantUnit(std::string_view text) override;
  void Help(std::string_view text) override;
  void Label(std::string_view text) override;
  void PreEditActions(host::ReferenceListPtr list) override;
  void PostEditActions(host::ReferenceListPtr list) override;
  void PostReadActions(host::ReferenceListPtr list) override;
  host::VariableTypePtr TypeRecord() override;
  void SetTypeRecord(host::VariableTypePtr type) override;
  // The getter and setter share the name Valid. The const getter still journals the read.
  bool Valid() const override;
  void Valid(bool valid) override;
  void Handling(std::int32_t index, bool value) override;
  void SetReference(host::ItemReferencePtr reference) override;
  host::ItemPtr AsItem() override;
  host::Variant Value() const override;

  // State, for inspection and for the host's own use.
  std::shared_ptr<RefClassFlags> class_flags;
  std::optional<std::string> constant_unit;
  std::optional<std::string> help;
  std::optional<std::string> label;
  host::ReferenceListPtr pre_edit_actions;
  host::ReferenceListPtr post_edit_actions;
  host::ReferenceListPtr post_read_actions;
  host::VariableTypePtr type_record;
  // This field is not optional: it starts true, so an untouched variable reads as valid. Only the
  // journal, not this field, shows whether Valid(bool) was called.
  bool valid = true;
  // Filled by index through Handling.
  FlagSet handling;
  host::Variant value;  // the device's current value, set by the host
};

// Uses RefObject's constructors, so unlike RefVariable it is built without the class factory.
class RefVariableType final : public host::VariableType, public RefObject {
 public:
  using RefObject::RefObject;

  void TypeCode(std::int32_t code) override;
  void Size(std::int16_t size) override;
  void ArithmeticOption(bool value) override;
  void MinValue(std::int32_t index, const host::Variant& value) override;
  void MaxValue(std::int32_t index, const host::Variant& value) override;
  void ScalingFactor(const host::Variant& factor) override;
  void DisplayFormat(std::string_view format) override;
  void EditFormat(std::string_view format) override;
  void EnumLimit(std::int32_t limit) override;
  void HighestBit(std::int32_t bit) override;
  host::EnumValuePtr FindEnumValue(std::int32_t value) override;
  void AddEnumValue(std::int32_t value, host::EnumValuePtr entry) override;
  void AddBitEnumValue(std::int32_t bit, host::BitEnumValuePtr entry) override;
  host::ItemArrayPtr IndexedArray() override;
  void SetIndexedArray(host::ItemArrayPtr array) override;
  host::IndexValueListPtr IndexValues() override;
  void SetIndexValues(host::IndexValueListPtr list) override;

  std::optional<std::int32_t> type_code;
  std::optional<std::int16_t> size;
  std::optional<bool> arithmetic_option;
  std::optional<host::Variant> min_value;  // index 0
  std::optional<host::Variant> max_value;  // index 0
  std::optional<host::Variant> scaling_factor;
  std::optional<std::string> display_format;
  std::optional<std::string> edit_format;
  std::optional<std::int32_t> enum_limit;
  std::optional<std::int32_t> highest_bit;
  // By value, in the order values were first added; adding a value again replaces its entry.
  std::vector<std::pair<std::int32_t, host::EnumValuePtr>> entries;
  // Bit entries keyed by bit number, under the same rule as entries: one pair per bit, kept in
  // first-added order.
  std::vector<std::pair<std::int32_t, host::BitEnumValuePtr>> bits;
  host::ItemArrayPtr indexed_array;
  host::IndexValueListPtr index_values;
};

class RefEnumValue final : public host::EnumValue, public RefObject {
 public:
  using RefObject::RefObject;
  void EntryValue(std::int32_t value) override;
  void EntryDescription(std::string_view text) override;
  std::string EntryDescription() const override;
  void EntryHelp(std::string_view text) override;

  std::optional<std::int32_t> value;
  std::optional<std::string> description;
  std::optional<std::string> help;
};

class RefBitEnumValue final : public host::BitEnumValue, public RefObject {
 public:
  using RefObject::RefObject;
  void EntryValue(std::int32_t bit) override;
  void EntryDescription(std::string_view text) override;
  std::string EntryDescription() const override;
  void EntryHelp(std::string_view text) override;
  void ClassFlags(host::ClassFlagsPtr flags) override;
  host::StatusClassesPtr StatusClasses() override;
  void StatusClasses(host::StatusClassesPtr classes) override;
  void Action(host::ItemReferencePtr method) override;

  std::optional<std::int32_t> value;
  std::optional<std::string> description;
  std::optional<std::string> help;
  // Each *_set flag records that its setter ran, because the pointer beside it may have been set
  // to null and so cannot show that by itself.
  bool class_flags_set = false;
  host::ClassFlagsPtr class_flags;
  bool status_classes_set = false;
  host::StatusClassesPtr status_classes;
  bool action_set = false;
  host::ItemReferencePtr action;
};

class RefStatusClasses final : public host::StatusClasses, public RefObject {
 public:
  using RefObject::RefObject;
  host::OutputStatusListPtr OutputStatuses() override;
  void OutputStatuses(host::OutputStatusListPtr list) override;
  void Flag(std::int32_t index, bool value) override;

  FlagSet flags;
  host::OutputStatusListPtr output_statuses;
};

class RefOutputStatusList final : public host::OutputStatusList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(host::OutputStatusPtr status) override;
  // Kept in the order they were added, duplicates included.
  std::vector<host::OutputStatusPtr> statuses;
};

class RefOutputStatus final : public host::OutputStatus, public RefObject {
 public:
  using RefObject::RefObject;
  void Flag(std::int32_t index, bool value) override;
  void OutputKind(std::int32_t kind) override;
  FlagSet flags;
  std::optional<std::int32_t> output_kind;
};

class RefClassFlags final : public host::ClassFlags, public RefObject {
 public:
  using RefObject::RefObject;
  void Flag(std::int32_t index, bool value) override;
  FlagSet flags;
};

class RefIndexValueList final : public host::IndexValueList, public RefObject {
 public:
  using RefObject::RefObject;
  void Add(const host::Variant& value) override;
  std::vector<host::Variant> values;
};

}  // namespace refhost
