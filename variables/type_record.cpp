#include <string>

#include "host/item_access.h"
#include "variables/engine_steps.h"

namespace variables {
namespace {

using host::Variant;

constexpr std::string_view kDefaultFormat = "%G";

void WriteOwnFormats(const TypeSpec& type, host::VariableType& record) {
  if (!type.display_format.empty()) record.DisplayFormat(type.display_format);
  if (!type.edit_format.empty()) record.EditFormat(type.edit_format);
}

// A scaled limit reads its variable afresh at every call.
Variant LimitValue(const Limit& limit, host::Kernel& kernel, host::HostClasses& classes) {
  if (!limit.scaled()) return Variant::Double(limit.factor);
  return Variant::Double(limit.factor *
                         host::CurrentValue(limit.variable, kernel, classes).ToNumber());
}

void WriteOwnRange(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                   host::VariableType& record) {
  if (type.min) record.MinValue(0, LimitValue(*type.min, kernel, classes));
  if (type.max) record.MaxValue(0, LimitValue(*type.max, kernel, classes));
}

// The defaults every arithmetic type starts from.
void WriteArithmeticDefaults(host::VariableType& record) {
  record.ScalingFactor(Variant::Integer(1));
  record.DisplayFormat(kDefaultFormat);
  record.EditFormat(kDefaultFormat);
  record.ArithmeticOption(false);
}

// Floating point and integer: a new record on every call.
void WriteSignedNumber(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                       host::Variable& variable) {
  variable.SetTypeRecord(classes.NewVariableType());
  const host::VariableTypePtr record = variable.TypeRecord();
  if (!record) return;
  record->TypeCode(static_cast<std::int32_t>(type.code));
  if (type.code == host::TypeCode::Integer) record->Size(type.size);
  WriteArithmeticDefaults(*record);
  WriteOwnFormats(type, *record);
  WriteOwnRange(type, kernel, classes, *record);
  if (type.scaling_factor) record->ScalingFactor(Variant::Double(*type.scaling_factor));
}

void WriteUnsigned(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                   host::VariableType& record) {
  record.TypeCode(static_cast<std::int32_t>(type.code));
  record.Size(type.size);
  WriteArithmeticDefaults(record);
  WriteOwnRange(type, kernel, classes, record);
  WriteOwnFormats(type, record);
}

// The description of entry `value` of the lookup variable's enumeration; empty when the
// variable, its record or the entry is missing.
std::string CopiedDescription(std::string_view lookup, std::int32_t value, host::Kernel& kernel,
                              host::HostClasses& classes) {
  const host::VariablePtr found =
      kernel.GetVariable(host::NewReference(classes, lookup, host::ItemKind::Variable));
  if (!found) return {};
  const host::ItemPtr item = found->AsItem();
  const host::VariablePtr variable = item ? item->AsVariable() : nullptr;
  const host::VariableTypePtr record = variable ? variable->TypeRecord() : nullptr;
  const host::EnumValuePtr entry = record ? record->FindEnumValue(value) : nullptr;
  return entry ? entry->EntryDescription() : std::string();
}

void WriteEntries(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                  host::VariableType& record) {
  for (const EnumEntry& entry : type.entries) {
    if (entry.only_when != nullptr && !Evaluate(*entry.only_when, kernel, classes)) continue;
    const host::EnumValuePtr value = classes.NewEnumValue();
    value->EntryValue(entry.value);
    value->EntryDescription(entry.description);
    value->EntryHelp(entry.help);
    record.AddEnumValue(entry.value, value);
  }
  if (type.copied.as_bits) return;
  for (const std::int32_t v : type.copied.values) {
    const host::EnumValuePtr value = classes.NewEnumValue();
    value->EntryValue(v);
    value->EntryDescription(CopiedDescription(type.copied.lookup, v, kernel, classes));
    value->EntryHelp("");
    record.AddEnumValue(v, value);
  }
}

void WriteBit(const BitEntry& bit, host::HostClasses& classes, host::VariableType& record) {
  const host::BitEnumValuePtr value = classes.NewBitEnumValue();
  value->EntryValue(bit.bit);
  value->EntryDescription(bit.description);
  value->EntryHelp("");
  value->Action(nullptr);
  value->ClassFlags(nullptr);
  value->StatusClasses(classes.NewStatusClasses());
  if (const host::StatusClassesPtr status = value->StatusClasses()) {
    status->OutputStatuses(classes.NewOutputStatusList());
    for (const std::int8_t index : bit.status_classes) status->Flag(index, true);
    if (!bit.output_statuses.empty()) {
      if (const host::OutputStatusListPtr list = status->OutputStatuses()) {
        for (const OutputStatusSpec& output_spec : bit.output_statuses) {
          const host::OutputStatusPtr output = classes.NewOutputStatus();
          output->OutputKind(output_spec.kind);
          output->Flag(host::kOutputStatusFixed, output_spec.fixed);
          output->Flag(host::kOutputStatusBad, output_spec.bad);
          list->Add(output);
        }
      }
    }
  }
  record.AddBitEnumValue(bit.bit, value);
}

void WriteBits(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
               host::VariableType& record) {
  for (const BitEntry& bit : type.bits) WriteBit(bit, classes, record);
  if (!type.copied.as_bits) return;
  for (const std::int32_t v : type.copied.values) {
    const host::BitEnumValuePtr value = classes.NewBitEnumValue();
    value->EntryValue(v);
    value->EntryDescription(CopiedDescription(type.copied.lookup, v, kernel, classes));
    value->EntryHelp("");
    value->Action(nullptr);
    value->ClassFlags(nullptr);
    value->StatusClasses(nullptr);
    record.AddBitEnumValue(v, value);
  }
}

// The values of an index are the element indices of its array, in the array's order.
void WriteIndex(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                host::VariableType& record) {
  const host::ItemArrayPtr found = kernel.GetItemArray(
      host::NewReference(classes, type.indexed_array, host::ItemKind::ItemArray));
  const host::ItemPtr item = found ? found->AsItem() : nullptr;
  record.SetIndexedArray(item ? item->AsItemArray() : nullptr);
  record.SetIndexValues(classes.NewIndexValueList());
  const host::ItemArrayPtr array = record.IndexedArray();
  const host::ItemArrayElementListPtr elements = array ? array->Elements() : nullptr;
  const host::IndexValueListPtr values = record.IndexValues();
  if (!elements || !values) return;
  const std::size_t count = elements->Count();
  for (std::size_t i = 0; i < count; ++i) {
    if (const host::ItemArrayElementPtr element = elements->At(i)) {
      values->Add(Variant::Integer(element->ElementIndex()));
    }
  }
}

}  // namespace

void WriteTypeRecord(const TypeSpec& type, host::Kernel& kernel, host::HostClasses& classes,
                     host::Variable& variable) {
  if (type.code == host::TypeCode::Float || type.code == host::TypeCode::Integer) {
    WriteSignedNumber(type, kernel, classes, variable);
    return;
  }
  const host::VariableTypePtr record = variable.TypeRecord();
  if (!record) return;
  switch (type.code) {
    case host::TypeCode::Unsigned:
      WriteUnsigned(type, kernel, classes, *record);
      return;
    case host::TypeCode::Enumerated:
      record->TypeCode(static_cast<std::int32_t>(type.code));
      record->Size(type.size);
      record->EnumLimit(type.limit);
      WriteEntries(type, kernel, classes, *record);
      return;
    case host::TypeCode::BitEnumerated:
      record->TypeCode(static_cast<std::int32_t>(type.code));
      record->Size(type.size);
      record->HighestBit(type.limit);
      WriteBits(type, kernel, classes, *record);
      return;
    case host::TypeCode::Index:
      record->TypeCode(static_cast<std::int32_t>(type.code));
      record->Size(type.size);
      WriteIndex(type, kernel, classes, *record);
      return;
    default:  // strings and the date
      record->TypeCode(static_cast<std::int32_t>(type.code));
      record->Size(type.size);
      return;
  }
}

}  // namespace variables
