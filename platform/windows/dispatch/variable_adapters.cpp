// The host's variable classes over late-bound host objects.

#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// Each member forwards to the dispatch object of the same name. Settable fields use Put, read-only
// values come back through CallObject, CallBoolean or CallValue, and actions such as SetTypeRecord
// and Handling use Call.
class VariableAdapter final : public Adapter<host::Variable> {
 public:
  using Adapter::Adapter;
  // The flags object the far side returns is wrapped through AdaptClassFlags, so flag changes go
  // back over dispatch.
  host::ClassFlagsPtr ClassFlags() override { return AdaptClassFlags(CallObject(L"ClassFlags")); }
  // The text properties ConstantUnit, Help and Label are set with Put from a single text argument.
  void ConstantUnit(std::string_view text) override { Put(L"ConstantUnit", OneText(text)); }
  void Help(std::string_view text) override { Put(L"Help", OneText(text)); }
  void Label(std::string_view text) override { Put(L"Label", OneText(text)); }
  // The pre-edit, post-edit and post-read action lists can only be set. Each is passed as one
  // object argument through DispatchOf.
  void PreEditActions(host::ReferenceListPtr list) override {
    Put(L"PreEditActions", std::move(Arguments().Object(DispatchOf(list))));
  }
  void PostEditActions(host::ReferenceListPtr list) override {
    Put(L"PostEditActions", std::move(Arguments().Object(DispatchOf(list))));
  }
  void PostReadActions(host::ReferenceListPtr list) override {
    Put(L"PostReadActions", std::move(Arguments().Object(DispatchOf(list))));
  }
  // The type record is read with CallObject but replaced through the separate SetTypeRecord call,
  // not a Put on TypeRecord.
  host::VariableTypePtr TypeRecord() override {
    return AdaptVariableType(CallObject(L"TypeRecord"));
  }
  void SetTypeRecord(host::VariableTypePtr type) override {
    Call(L"SetTypeRecord", std::move(Arguments().Object(DispatchOf(type))));
  }
  // Valid is both read with CallBoolean and written with Put.
  bool Valid() const override { return CallBoolean(L"Valid"); }
  void Valid(bool valid) override { Put(L"Valid", std::move(Arguments().Boolean(valid))); }
  // Handling passes a Long index and a Boolean, in that order, as a method call.
  void Handling(std::int32_t index, bool value) override {
    Call(L"Handling", std::move(Arguments().Long(index).Boolean(value)));
  }
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  host::ItemPtr AsItem() override { return AdaptItem(CallObject(L"AsItem")); }
  // The value comes back as a host::Variant through CallValue, with no conversion here.
  host::Variant Value() const override { return CallValue(L"Value"); }
};

// Most members set one property each with Put. The limit values, enum entries, indexed array and
// index values instead use named calls, some of which return wrapped objects.
class VariableTypeAdapter final : public Adapter<host::VariableType> {
 public:
  using Adapter::Adapter;
  void TypeCode(std::int32_t code) override { Put(L"TypeCode", std::move(Arguments().Long(code))); }
  // Size is sent as a 16-bit Integer, while TypeCode, EnumLimit and HighestBit go as Longs.
  void Size(std::int16_t size) override { Put(L"Size", std::move(Arguments().Integer(size))); }
  void ArithmeticOption(bool value) override {
    Put(L"ArithmeticOption", std::move(Arguments().Boolean(value)));
  }
  // MinValue and MaxValue take a Long index followed by the Variant. They are method calls, not
  // property sets.
  void MinValue(std::int32_t index, const host::Variant& value) override {
    Call(L"MinValue", std::move(Arguments().Long(index).Value(value)));
  }
  void MaxValue(std::int32_t index, const host::Variant& value) override {
    Call(L"MaxValue", std::move(Arguments().Long(index).Value(value)));
  }
  // The scaling factor is sent as a Variant, so its numeric type is whatever the caller's Variant
  // holds.
  void ScalingFactor(const host::Variant& factor) override {
    Put(L"ScalingFactor", std::move(Arguments().Value(factor)));
  }
  void DisplayFormat(std::string_view format) override { Put(L"DisplayFormat", OneText(format)); }
  void EditFormat(std::string_view format) override { Put(L"EditFormat", OneText(format)); }
  void EnumLimit(std::int32_t limit) override {
    Put(L"EnumLimit", std::move(Arguments().Long(limit)));
  }
  void HighestBit(std::int32_t bit) override {
    Put(L"HighestBit", std::move(Arguments().Long(bit)));
  }
  host::EnumValuePtr FindEnumValue(std::int32_t value) override {
    // The looked-up value is sent as a Long, and the answer is wrapped through AdaptEnumValue.
    return AdaptEnumValue(CallObject(L"FindEnumValue", std::move(Arguments().Long(value))));
  }
  void AddEnumValue(std::int32_t value, host::EnumValuePtr entry) override {
    // The key value goes first and the entry object second, and AddBitEnumValue keeps the same
    // order with a bit number.
    Call(L"AddEnumValue", std::move(Arguments().Long(value).Object(DispatchOf(entry))));
  }
  void AddBitEnumValue(std::int32_t bit, host::BitEnumValuePtr entry) override {
    Call(L"AddBitEnumValue", std::move(Arguments().Long(bit).Object(DispatchOf(entry))));
  }
  // The indexed array is read with CallObject and replaced through SetIndexedArray. Index values
  // follow the same pattern through SetIndexValues.
  host::ItemArrayPtr IndexedArray() override { return AdaptItemArray(CallObject(L"IndexedArray")); }
  void SetIndexedArray(host::ItemArrayPtr array) override {
    Call(L"SetIndexedArray", std::move(Arguments().Object(DispatchOf(array))));
  }
  host::IndexValueListPtr IndexValues() override {
    return AdaptIndexValueList(CallObject(L"IndexValues"));
  }
  void SetIndexValues(host::IndexValueListPtr list) override {
    Call(L"SetIndexValues", std::move(Arguments().Object(DispatchOf(list))));
  }
};

// The entry description is the only member that is both set with Put and read with CallText. The
// value and help can only be set.
class EnumValueAdapter final : public Adapter<host::EnumValue> {
 public:
  using Adapter::Adapter;
  void EntryValue(std::int32_t value) override {
    Put(L"EntryValue", std::move(Arguments().Long(value)));
  }
  void EntryDescription(std::string_view text) override { Put(L"EntryDescription", OneText(text)); }
  std::string EntryDescription() const override { return CallText(L"EntryDescription"); }
  void EntryHelp(std::string_view text) override { Put(L"EntryHelp", OneText(text)); }
};

// A bit enum entry adds class flags, status classes and an action to the plain enum entry's
// members. EntryValue carries a bit number rather than a value.
class BitEnumValueAdapter final : public Adapter<host::BitEnumValue> {
 public:
  using Adapter::Adapter;
  void EntryValue(std::int32_t bit) override {
    Put(L"EntryValue", std::move(Arguments().Long(bit)));
  }
  void EntryDescription(std::string_view text) override { Put(L"EntryDescription", OneText(text)); }
  std::string EntryDescription() const override { return CallText(L"EntryDescription"); }
  void EntryHelp(std::string_view text) override { Put(L"EntryHelp", OneText(text)); }
  // Class flags can only be set here, while StatusClasses can be read or replaced.
  void ClassFlags(host::ClassFlagsPtr flags) override {
    Put(L"ClassFlags", std::move(Arguments().Object(DispatchOf(flags))));
  }
  host::StatusClassesPtr StatusClasses() override {
    return AdaptStatusClasses(CallObject(L"StatusClasses"));
  }
  void StatusClasses(host::StatusClassesPtr classes) override {
    Put(L"StatusClasses", std::move(Arguments().Object(DispatchOf(classes))));
  }
  // The action is sent as an item reference object and set as a property with Put.
  void Action(host::ItemReferencePtr method) override {
    Put(L"Action", std::move(Arguments().Object(DispatchOf(method))));
  }
};

// The output status list can be read and replaced. Flag is a call taking a Long index and a
// Boolean.
class StatusClassesAdapter final : public Adapter<host::StatusClasses> {
 public:
  using Adapter::Adapter;
  host::OutputStatusListPtr OutputStatuses() override {
    return AdaptOutputStatusList(CallObject(L"OutputStatuses"));
  }
  void OutputStatuses(host::OutputStatusListPtr list) override {
    Put(L"OutputStatuses", std::move(Arguments().Object(DispatchOf(list))));
  }
  void Flag(std::int32_t index, bool value) override {
    Call(L"Flag", std::move(Arguments().Long(index).Boolean(value)));
  }
};

class OutputStatusListAdapter final : public Adapter<host::OutputStatusList> {
 public:
  using Adapter::Adapter;
  // The status object is passed as the only argument of an Add call.
  void Add(host::OutputStatusPtr status) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(status))));
  }
};

class OutputStatusAdapter final : public Adapter<host::OutputStatus> {
 public:
  using Adapter::Adapter;
  void Flag(std::int32_t index, bool value) override {
    Call(L"Flag", std::move(Arguments().Long(index).Boolean(value)));
  }
  // OutputKind is sent as a Long property set. Flag uses the same index-and-Boolean call as
  // StatusClasses and ClassFlags.
  void OutputKind(std::int32_t kind) override {
    Put(L"OutputKind", std::move(Arguments().Long(kind)));
  }
};

class ClassFlagsAdapter final : public Adapter<host::ClassFlags> {
 public:
  using Adapter::Adapter;
  void Flag(std::int32_t index, bool value) override {
    Call(L"Flag", std::move(Arguments().Long(index).Boolean(value)));
  }
};

class IndexValueListAdapter final : public Adapter<host::IndexValueList> {
 public:
  using Adapter::Adapter;
  // Each index value travels as a Variant, with no conversion here.
  void Add(const host::Variant& value) override {
    Call(L"Add", std::move(Arguments().Value(value)));
  }
};

}  // namespace

// Each factory moves the Dispatch into its adapter. The Adapt functions are the only way these
// classes, hidden in an unnamed namespace, are reached.
host::VariablePtr AdaptVariable(Dispatch object) {
  return MakeAdapter<VariableAdapter>(std::move(object));
}
host::VariableTypePtr AdaptVariableType(Dispatch object) {
  return MakeAdapter<VariableTypeAdapter>(std::move(object));
}
host::EnumValuePtr AdaptEnumValue(Dispatch object) {
  return MakeAdapter<EnumValueAdapter>(std::move(object));
}
host::BitEnumValuePtr AdaptBitEnumValue(Dispatch object) {
  return MakeAdapter<BitEnumValueAdapter>(std::move(object));
}
host::StatusClassesPtr AdaptStatusClasses(Dispatch object) {
  return MakeAdapter<StatusClassesAdapter>(std::move(object));
}
host::OutputStatusListPtr AdaptOutputStatusList(Dispatch object) {
  return MakeAdapter<OutputStatusListAdapter>(std::move(object));
}
host::OutputStatusPtr AdaptOutputStatus(Dispatch object) {
  return MakeAdapter<OutputStatusAdapter>(std::move(object));
}
host::ClassFlagsPtr AdaptClassFlags(Dispatch object) {
  return MakeAdapter<ClassFlagsAdapter>(std::move(object));
}
host::IndexValueListPtr AdaptIndexValueList(Dispatch object) {
  return MakeAdapter<IndexValueListAdapter>(std::move(object));
}

}  // namespace platform::windows
