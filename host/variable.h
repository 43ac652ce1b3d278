/*
 * Declares the abstract host interfaces that the component fills in when it describes a variable;
 * every class here is pure virtual and is held through the shared_ptr aliases below. A Variable
 * carries a type record, class flags, handling flags, label and help texts, and reference lists
 * for its edit and read actions. The type record holds enumeration entries keyed by value,
 * bit-enumeration entries keyed by bit, and index values. A bit entry may carry status classes,
 * whose output status list holds output statuses. The integer constants are indices and kinds
 * passed to the Flag, Handling and OutputKind setters.
 */
#pragma once

// The host's variable classes as the component writes them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/item_model.h"

namespace host {

// Forward declarations suffice because every use below goes through a shared_ptr alias or a
// reference.
class VariableType;
class EnumValue;
class BitEnumValue;
class StatusClasses;
class OutputStatusList;
class OutputStatus;
class ClassFlags;
class IndexValueList;
class ItemArrayElementList;

using VariableTypePtr = std::shared_ptr<VariableType>;
using EnumValuePtr = std::shared_ptr<EnumValue>;
using BitEnumValuePtr = std::shared_ptr<BitEnumValue>;
using StatusClassesPtr = std::shared_ptr<StatusClasses>;
using OutputStatusListPtr = std::shared_ptr<OutputStatusList>;
using OutputStatusPtr = std::shared_ptr<OutputStatus>;
using ClassFlagsPtr = std::shared_ptr<ClassFlags>;
using IndexValueListPtr = std::shared_ptr<IndexValueList>;

// Class flag indices that a host acts on: a value that changes by itself (read it again to show
// it), and a variable that lives in the host only (no command carries it).
inline constexpr std::int32_t kClassDynamic = 9;
inline constexpr std::int32_t kClassLocal = 12;

// Handling flag indices.
inline constexpr std::int32_t kHandlingWrite = 0;
// Indices for Variable::Handling, which sets one handling flag per call.
inline constexpr std::int32_t kHandlingRead = 1;

// Output status flag indices: the output is held fixed, its value is bad.
inline constexpr std::int32_t kOutputStatusFixed = 0;
inline constexpr std::int32_t kOutputStatusBad = 1;
// Output kinds of an output status.
inline constexpr std::int32_t kOutputKindDynamicVariable = 0;
// Passed to OutputStatus::OutputKind; these are kinds, separate from the flag indices above, so 0
// here does not mean kOutputStatusFixed.
inline constexpr std::int32_t kOutputKindAnalogOutput = 2;

class Variable : public Object {
 public:
  // The returned flag set is where kClassDynamic and kClassLocal are set, one index at a time,
  // through ClassFlags::Flag.
  virtual ClassFlagsPtr ClassFlags() = 0;
  virtual void ConstantUnit(std::string_view text) = 0;
  virtual void Help(std::string_view text) = 0;
  virtual void Label(std::string_view text) = 0;
  virtual void PreEditActions(ReferenceListPtr list) = 0;
  virtual void PostEditActions(ReferenceListPtr list) = 0;
  virtual void PostReadActions(ReferenceListPtr list) = 0;
  virtual VariableTypePtr TypeRecord() = 0;
  virtual void SetTypeRecord(VariableTypePtr type) = 0;
  // The getter and the setter share the name Valid and differ only in the argument.
  virtual bool Valid() const = 0;
  virtual void Valid(bool valid) = 0;
  virtual void Handling(std::int32_t index, bool value) = 0;
  virtual void SetReference(ItemReferencePtr reference) = 0;
  virtual ItemPtr AsItem() = 0;
  // The current value; read on other variables only.
  virtual Variant Value() const = 0;
};

// Variable type codes.
enum class TypeCode : std::int32_t {
  // These are the host's type codes, and they are not contiguous; VariableType::TypeCode takes a
  // plain int32, so a TypeCode must be cast to be passed.
  Float = 0,
  Integer = 2,
  Unsigned = 3,
  Enumerated = 4,
  BitEnumerated = 5,
  Index = 6,
  Ascii = 7,
  PackedAscii = 8,
  Date = 11,
};

class VariableType {
 public:
  virtual ~VariableType() = default;
  virtual void TypeCode(std::int32_t code) = 0;
  virtual void Size(std::int16_t size) = 0;
  virtual void ArithmeticOption(bool value) = 0;
  // MinValue and MaxValue take an index, so one record can hold several limits, and each limit is
  // a Variant rather than a fixed numeric type.
  virtual void MinValue(std::int32_t index, const Variant& value) = 0;
  virtual void MaxValue(std::int32_t index, const Variant& value) = 0;
  virtual void ScalingFactor(const Variant& factor) = 0;
  virtual void DisplayFormat(std::string_view format) = 0;
  virtual void EditFormat(std::string_view format) = 0;
  virtual void EnumLimit(std::int32_t limit) = 0;
  virtual void HighestBit(std::int32_t bit) = 0;
  // Null when the record holds no entry of that value.
  virtual EnumValuePtr FindEnumValue(std::int32_t value) = 0;
  // The record keys the entry by value here, while EnumValue::EntryValue sets the value that the
  // entry itself carries.
  virtual void AddEnumValue(std::int32_t value, EnumValuePtr entry) = 0;
  virtual void AddBitEnumValue(std::int32_t bit, BitEnumValuePtr entry) = 0;
  virtual ItemArrayPtr IndexedArray() = 0;
  virtual void SetIndexedArray(ItemArrayPtr array) = 0;
  virtual IndexValueListPtr IndexValues() = 0;
  virtual void SetIndexValues(IndexValueListPtr list) = 0;
};

class EnumValue {
 public:
  virtual ~EnumValue() = default;
  virtual void EntryValue(std::int32_t value) = 0;
  virtual void EntryDescription(std::string_view text) = 0;
  virtual std::string EntryDescription() const = 0;
  virtual void EntryHelp(std::string_view text) = 0;
};

class BitEnumValue {
 public:
  virtual ~BitEnumValue() = default;
  // For a bit-enumeration entry the entry value is a bit number, matching the key given to
  // AddBitEnumValue.
  virtual void EntryValue(std::int32_t bit) = 0;
  virtual void EntryDescription(std::string_view text) = 0;
  virtual std::string EntryDescription() const = 0;
  virtual void EntryHelp(std::string_view text) = 0;
  // Null sets none.
  virtual void ClassFlags(ClassFlagsPtr flags) = 0;
  virtual StatusClassesPtr StatusClasses() = 0;
  virtual void StatusClasses(StatusClassesPtr classes) = 0;
  virtual void Action(ItemReferencePtr method) = 0;
};

class StatusClasses {
 public:
  virtual ~StatusClasses() = default;
  virtual OutputStatusListPtr OutputStatuses() = 0;
  virtual void OutputStatuses(OutputStatusListPtr list) = 0;
  virtual void Flag(std::int32_t index, bool value) = 0;
};

class OutputStatusList {
 public:
  virtual ~OutputStatusList() = default;
  virtual void Add(OutputStatusPtr status) = 0;
};

class OutputStatus {
 public:
  virtual ~OutputStatus() = default;
  // The index is kOutputStatusFixed or kOutputStatusBad.
  virtual void Flag(std::int32_t index, bool value) = 0;
  virtual void OutputKind(std::int32_t kind) = 0;
};

class ClassFlags {
 public:
  virtual ~ClassFlags() = default;
  virtual void Flag(std::int32_t index, bool value) = 0;
};

class IndexValueList {
 public:
  virtual ~IndexValueList() = default;
  virtual void Add(const Variant& value) = 0;
};

}  // namespace host
