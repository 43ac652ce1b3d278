// The host's variable classes offered as IDispatch.

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

using host::ReferenceList;

// Only the set slot is filled for ConstantUnit, Help, Label and the three action lists, so reading
// any of them fails. Valid is the only entry here with both slots.
const Member<host::Variable> kVariable[] = {
    {L"ClassFlags",
     [](host::Variable& o, const Args&, Result& r) { r.Object(Offer(o.ClassFlags())); }, nullptr},
    {L"ConstantUnit", nullptr, [](host::Variable& o, const Args& a) { o.ConstantUnit(a.Text(0)); }},
    {L"Help", nullptr, [](host::Variable& o, const Args& a) { o.Help(a.Text(0)); }},
    {L"Label", nullptr, [](host::Variable& o, const Args& a) { o.Label(a.Text(0)); }},
    {L"PreEditActions", nullptr,
     [](host::Variable& o, const Args& a) { o.PreEditActions(ObjectArg<ReferenceList>(a, 0)); }},
    {L"PostEditActions", nullptr,
     [](host::Variable& o, const Args& a) { o.PostEditActions(ObjectArg<ReferenceList>(a, 0)); }},
    {L"PostReadActions", nullptr,
     [](host::Variable& o, const Args& a) { o.PostReadActions(ObjectArg<ReferenceList>(a, 0)); }},
    {L"TypeRecord",
     [](host::Variable& o, const Args&, Result& r) { r.Object(Offer(o.TypeRecord())); }, nullptr},
    {L"SetTypeRecord",
     [](host::Variable& o, const Args& a, Result&) {
       // Argument 0 must be an object offered as a VariableType.
       o.SetTypeRecord(ObjectArg<host::VariableType>(a, 0));
     },
     nullptr},
    {L"Valid", [](host::Variable& o, const Args&, Result& r) { r.Boolean(o.Valid()); },
     [](host::Variable& o, const Args& a) { o.Valid(a.Boolean(0)); }},
    {L"Handling",
     [](host::Variable& o, const Args& a, Result&) { o.Handling(a.Long(0), a.Boolean(1)); },
     nullptr},
    {L"SetReference",
     [](host::Variable& o, const Args& a, Result&) {
       o.SetReference(ObjectArg<host::ItemReference>(a, 0));
     },
     nullptr},
    {L"AsItem", [](host::Variable& o, const Args&, Result& r) { r.Object(Offer(o.AsItem())); },
     nullptr},
    {L"Value", [](host::Variable& o, const Args&, Result& r) { r.Value(o.Value()); }, nullptr},
};

// Most entries here are set-only properties. MinValue, MaxValue, the lookups and the Add and Set
// entries are calls.
const Member<host::VariableType> kVariableType[] = {
    {L"TypeCode", nullptr, [](host::VariableType& o, const Args& a) { o.TypeCode(a.Long(0)); }},
    {L"Size", nullptr, [](host::VariableType& o, const Args& a) { o.Size(a.Integer(0)); }},
    {L"ArithmeticOption", nullptr,
     [](host::VariableType& o, const Args& a) { o.ArithmeticOption(a.Boolean(0)); }},
    {L"MinValue",
     [](host::VariableType& o, const Args& a, Result&) { o.MinValue(a.Long(0), a.Value(1)); },
     nullptr},
    {L"MaxValue",
     [](host::VariableType& o, const Args& a, Result&) { o.MaxValue(a.Long(0), a.Value(1)); },
     nullptr},
    {L"ScalingFactor", nullptr,
     [](host::VariableType& o, const Args& a) { o.ScalingFactor(a.Value(0)); }},
    {L"DisplayFormat", nullptr,
     [](host::VariableType& o, const Args& a) { o.DisplayFormat(a.Text(0)); }},
    {L"EditFormat", nullptr, [](host::VariableType& o, const Args& a) { o.EditFormat(a.Text(0)); }},
    {L"EnumLimit", nullptr, [](host::VariableType& o, const Args& a) { o.EnumLimit(a.Long(0)); }},
    {L"HighestBit", nullptr, [](host::VariableType& o, const Args& a) { o.HighestBit(a.Long(0)); }},
    {L"FindEnumValue",
     [](host::VariableType& o, const Args& a, Result& r) {
       // The value is read as a Long, and the matching entry is offered back as its own dispatch
       // object.
       r.Object(Offer(o.FindEnumValue(a.Long(0))));
     },
     nullptr},
    {L"AddEnumValue",
     [](host::VariableType& o, const Args& a, Result&) {
       // The key is argument 0, and argument 1 must be an object offered as an EnumValue.
       // AddBitEnumValue expects a BitEnumValue in the same place.
       o.AddEnumValue(a.Long(0), ObjectArg<host::EnumValue>(a, 1));
     },
     nullptr},
    {L"AddBitEnumValue",
     [](host::VariableType& o, const Args& a, Result&) {
       o.AddBitEnumValue(a.Long(0), ObjectArg<host::BitEnumValue>(a, 1));
     },
     nullptr},
    {L"IndexedArray",
     [](host::VariableType& o, const Args&, Result& r) { r.Object(Offer(o.IndexedArray())); },
     nullptr},
    {L"SetIndexedArray",
     [](host::VariableType& o, const Args& a, Result&) {
       o.SetIndexedArray(ObjectArg<host::ItemArray>(a, 0));
     },
     nullptr},
    {L"IndexValues",
     [](host::VariableType& o, const Args&, Result& r) { r.Object(Offer(o.IndexValues())); },
     nullptr},
    {L"SetIndexValues",
     [](host::VariableType& o, const Args& a, Result&) {
       o.SetIndexValues(ObjectArg<host::IndexValueList>(a, 0));
     },
     nullptr},
};

// EntryDescription is the only entry that can be read. EntryValue and EntryHelp can only be set.
const Member<host::EnumValue> kEnumValue[] = {
    {L"EntryValue", nullptr, [](host::EnumValue& o, const Args& a) { o.EntryValue(a.Long(0)); }},
    {L"EntryDescription",
     [](host::EnumValue& o, const Args&, Result& r) { r.Text(o.EntryDescription()); },
     [](host::EnumValue& o, const Args& a) { o.EntryDescription(a.Text(0)); }},
    {L"EntryHelp", nullptr, [](host::EnumValue& o, const Args& a) { o.EntryHelp(a.Text(0)); }},
};

// The bit enum table extends kEnumValue with set-only ClassFlags and Action and a StatusClasses
// list that can be read or replaced.
const Member<host::BitEnumValue> kBitEnumValue[] = {
    {L"EntryValue", nullptr, [](host::BitEnumValue& o, const Args& a) { o.EntryValue(a.Long(0)); }},
    {L"EntryDescription",
     [](host::BitEnumValue& o, const Args&, Result& r) { r.Text(o.EntryDescription()); },
     [](host::BitEnumValue& o, const Args& a) { o.EntryDescription(a.Text(0)); }},
    {L"EntryHelp", nullptr, [](host::BitEnumValue& o, const Args& a) { o.EntryHelp(a.Text(0)); }},
    {L"ClassFlags", nullptr,
     [](host::BitEnumValue& o, const Args& a) { o.ClassFlags(ObjectArg<host::ClassFlags>(a, 0)); }},
    {L"StatusClasses",
     [](host::BitEnumValue& o, const Args&, Result& r) { r.Object(Offer(o.StatusClasses())); },
     [](host::BitEnumValue& o, const Args& a) {
       // The replacement must be an object offered as StatusClasses.
       o.StatusClasses(ObjectArg<host::StatusClasses>(a, 0));
     }},
    {L"Action", nullptr,
     [](host::BitEnumValue& o, const Args& a) { o.Action(ObjectArg<host::ItemReference>(a, 0)); }},
};

// OutputStatuses can be read and replaced. Flag reads a Long index from argument 0 and a Boolean
// from argument 1.
const Member<host::StatusClasses> kStatusClasses[] = {
    {L"OutputStatuses",
     [](host::StatusClasses& o, const Args&, Result& r) { r.Object(Offer(o.OutputStatuses())); },
     [](host::StatusClasses& o, const Args& a) {
       o.OutputStatuses(ObjectArg<host::OutputStatusList>(a, 0));
     }},
    {L"Flag",
     [](host::StatusClasses& o, const Args& a, Result&) { o.Flag(a.Long(0), a.Boolean(1)); },
     nullptr},
};

const Member<host::OutputStatusList> kOutputStatusList[] = {
    {L"Add",
     [](host::OutputStatusList& o, const Args& a, Result&) {
       // Argument 0 must be an object offered as an OutputStatus.
       o.Add(ObjectArg<host::OutputStatus>(a, 0));
     },
     nullptr},
};

// Flag is a call with a Long index and a Boolean, and OutputKind is a set-only Long.
const Member<host::OutputStatus> kOutputStatus[] = {
    {L"Flag",
     [](host::OutputStatus& o, const Args& a, Result&) { o.Flag(a.Long(0), a.Boolean(1)); },
     nullptr},
    {L"OutputKind", nullptr, [](host::OutputStatus& o, const Args& a) { o.OutputKind(a.Long(0)); }},
};

// The Flag entry takes a Long index and a Boolean, the same as in the StatusClasses and
// OutputStatus tables.
const Member<host::ClassFlags> kClassFlags[] = {
    {L"Flag", [](host::ClassFlags& o, const Args& a, Result&) { o.Flag(a.Long(0), a.Boolean(1)); },
     nullptr},
};

const Member<host::IndexValueList> kIndexValueList[] = {
    {L"Add", [](host::IndexValueList& o, const Args& a, Result&) { o.Add(a.Value(0)); }, nullptr},
};

}  // namespace

// Each overload moves the host pointer into a dispatch object tied to its table, so only the names
// listed in that table are reachable.
IDispatch* Offer(host::VariablePtr object) {
  return MakeHostDispatch<host::Variable>(std::move(object), kVariable);
}
IDispatch* Offer(host::VariableTypePtr object) {
  return MakeHostDispatch<host::VariableType>(std::move(object), kVariableType);
}
IDispatch* Offer(host::EnumValuePtr object) {
  return MakeHostDispatch<host::EnumValue>(std::move(object), kEnumValue);
}
IDispatch* Offer(host::BitEnumValuePtr object) {
  return MakeHostDispatch<host::BitEnumValue>(std::move(object), kBitEnumValue);
}
IDispatch* Offer(host::StatusClassesPtr object) {
  return MakeHostDispatch<host::StatusClasses>(std::move(object), kStatusClasses);
}
IDispatch* Offer(host::OutputStatusListPtr object) {
  return MakeHostDispatch<host::OutputStatusList>(std::move(object), kOutputStatusList);
}
IDispatch* Offer(host::OutputStatusPtr object) {
  return MakeHostDispatch<host::OutputStatus>(std::move(object), kOutputStatus);
}
IDispatch* Offer(host::ClassFlagsPtr object) {
  return MakeHostDispatch<host::ClassFlags>(std::move(object), kClassFlags);
}
IDispatch* Offer(host::IndexValueListPtr object) {
  return MakeHostDispatch<host::IndexValueList>(std::move(object), kIndexValueList);
}

}  // namespace platform::windows
