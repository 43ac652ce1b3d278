#include "refhost/replay_calls.h"

#include <string>
#include <unordered_map>

#include "refhost/host_classes.h"
#include "refhost/model.h"

namespace refhost {
namespace {

using O = ReplayObjects;
using S = ReplayStep;
using R = ReplayCall::Result;

std::int32_t N(const S& s, int i) {
  return s.numbers[i];
}
std::int16_t Short(const S& s, int i) {
  return static_cast<std::int16_t>(s.numbers[i]);
}
bool B(const S& s, int i) {
  return s.numbers[i] != 0;
}

// A creation through the host's classes, as the component makes it.
template <typename Concrete, auto New>
void Create(O& o, const S& s) {
  host::HostClasses& classes = o.target().Classes();
  o.Keep<Concrete>(s.result, (classes.*New)());
}

template <typename Item>
void SetItemReference(O& o, const S& s) {
  o.At<Item>(s.target).SetReference(o.Handle<RefItemReference>(s.object));
}
template <typename Item>
void AsItem(O& o, const S& s) {
  o.At<Item>(s.target).AsItem();
}

using HC = host::HostClasses;

// Every call the reference host journals, with the arguments it records.
const ReplayCall kCalls[] = {
    // The host's own steps.
    {"Host.Compute", "T", [](O& o, const S& s) { o.target().Compute(o.ItemHandle(s.result)); },
     R::Computed},

    // Creations.
    {"HostClasses.NewItemReference", "", Create<RefItemReference, &HC::NewItemReference>,
     R::Returned},
    {"HostClasses.NewReferenceList", "", Create<RefReferenceList, &HC::NewReferenceList>,
     R::Returned},
    {"HostClasses.NewVariable", "", Create<RefVariable, &HC::NewVariable>, R::Returned},
    {"HostClasses.NewVariableType", "", Create<RefVariableType, &HC::NewVariableType>,
     R::Returned},
    {"HostClasses.NewEnumValue", "", Create<RefEnumValue, &HC::NewEnumValue>, R::Returned},
    {"HostClasses.NewBitEnumValue", "", Create<RefBitEnumValue, &HC::NewBitEnumValue>,
     R::Returned},
    {"HostClasses.NewStatusClasses", "", Create<RefStatusClasses, &HC::NewStatusClasses>,
     R::Returned},
    {"HostClasses.NewOutputStatusList", "", Create<RefOutputStatusList, &HC::NewOutputStatusList>,
     R::Returned},
    {"HostClasses.NewOutputStatus", "", Create<RefOutputStatus, &HC::NewOutputStatus>,
     R::Returned},
    {"HostClasses.NewIndexValueList", "", Create<RefIndexValueList, &HC::NewIndexValueList>,
     R::Returned},
    {"HostClasses.NewCommand", "", Create<RefCommand, &HC::NewCommand>, R::Returned},
    {"HostClasses.NewTransaction", "", Create<RefTransaction, &HC::NewTransaction>, R::Returned},
    {"HostClasses.NewDataItemList", "", Create<RefDataItemList, &HC::NewDataItemList>,
     R::Returned},
    {"HostClasses.NewDataItem", "", Create<RefDataItem, &HC::NewDataItem>, R::Returned},
    {"HostClasses.NewResponseCodeList", "", Create<RefResponseCodeList, &HC::NewResponseCodeList>,
     R::Returned},
    {"HostClasses.NewResponseCode", "", Create<RefResponseCode, &HC::NewResponseCode>,
     R::Returned},
    {"HostClasses.NewMenu", "", Create<RefMenu, &HC::NewMenu>, R::Returned},
    {"HostClasses.NewMenuItemList", "", Create<RefMenuItemList, &HC::NewMenuItemList>,
     R::Returned},
    {"HostClasses.NewMenuItem", "", Create<RefMenuItem, &HC::NewMenuItem>, R::Returned},
    {"HostClasses.NewMethod", "", Create<RefMethod, &HC::NewMethod>, R::Returned},
    {"HostClasses.NewMethodBuffer", "", Create<RefMethodBuffer, &HC::NewMethodBuffer>,
     R::Returned},
    {"HostClasses.NewCollection", "", Create<RefCollection, &HC::NewCollection>, R::Returned},
    {"HostClasses.NewCollectionMemberList", "",
     Create<RefCollectionMemberList, &HC::NewCollectionMemberList>, R::Returned},
    {"HostClasses.NewCollectionMember", "", Create<RefCollectionMember, &HC::NewCollectionMember>,
     R::Returned},
    {"HostClasses.NewItemArray", "", Create<RefItemArray, &HC::NewItemArray>, R::Returned},
    {"HostClasses.NewItemArrayElementList", "",
     Create<RefItemArrayElementList, &HC::NewItemArrayElementList>, R::Returned},
    {"HostClasses.NewItemArrayElement", "", Create<RefItemArrayElement, &HC::NewItemArrayElement>,
     R::Returned},
    {"HostClasses.NewRefreshRelation", "", Create<RefRefreshRelation, &HC::NewRefreshRelation>,
     R::Returned},
    {"HostClasses.NewRelationItemList", "", Create<RefRelationItemList, &HC::NewRelationItemList>,
     R::Returned},

    // The item model.
    {"ItemReference.SetReference", "TN",
     [](O& o, const S& s) {
       o.At<RefItemReference>(s.target).SetReference(s.text, static_cast<host::ItemKind>(N(s, 0)));
     }},
    {"ItemReference.Name", "", [](O& o, const S& s) { o.At<RefItemReference>(s.target).Name(); }},
    {"ItemReference.Kind", "", [](O& o, const S& s) { o.At<RefItemReference>(s.target).Kind(); }},
    {"ReferenceList.Add", "ONN",
     [](O& o, const S& s) {
       o.At<RefReferenceList>(s.target).Add(o.Handle<RefItemReference>(s.object), N(s, 0),
                                            N(s, 1));
     }},
    {"ItemList.Add", "O",
     [](O& o, const S& s) { o.At<RefItemList>(s.target).Add(o.ItemHandle(s.object)); }},
    {"ItemList.Find", "O",
     [](O& o, const S& s) {
       o.KeepItem(s.result,
                  o.At<RefItemList>(s.target).Find(o.Handle<RefItemReference>(s.object)));
     },
     R::Returned},
    {"ErrorLog.Add", "T", [](O& o, const S& s) { o.At<RefErrorLog>(s.target).Add(s.text); }},
    {"Item.Reference", "", [](O& o, const S& s) { o.ItemAt(s.target).Reference(); }},
    {"Item.AsVariable", "", [](O& o, const S& s) { o.ItemAt(s.target).AsVariable(); }},
    {"Item.AsMethod", "", [](O& o, const S& s) { o.ItemAt(s.target).AsMethod(); }},
    {"Item.AsItemArray", "", [](O& o, const S& s) { o.ItemAt(s.target).AsItemArray(); }},
    {"Item.AsCollection", "", [](O& o, const S& s) { o.ItemAt(s.target).AsCollection(); }},

    // The kernel's lookups.
    {"Kernel.GetVariable", "O",
     [](O& o, const S& s) {
       o.Keep<RefVariable>(s.result, o.At<RefKernel>(s.target).GetVariable(
                                         o.Handle<RefItemReference>(s.object)));
     },
     R::Returned},
    {"Kernel.GetItemArray", "O",
     [](O& o, const S& s) {
       o.Keep<RefItemArray>(s.result, o.At<RefKernel>(s.target).GetItemArray(
                                          o.Handle<RefItemReference>(s.object)));
     },
     R::Returned},
    {"Kernel.GetCollection", "O",
     [](O& o, const S& s) {
       o.Keep<RefCollection>(s.result, o.At<RefKernel>(s.target).GetCollection(
                                           o.Handle<RefItemReference>(s.object)));
     },
     R::Returned},
    {"Kernel.GetMethod", "O",
     [](O& o, const S& s) {
       o.Keep<RefMethod>(s.result, o.At<RefKernel>(s.target).GetMethod(
                                       o.Handle<RefItemReference>(s.object)));
     },
     R::Returned},
    {"Kernel.GetArrayElement", "OV",
     [](O& o, const S& s) {
       o.KeepItem(s.result, o.At<RefKernel>(s.target).GetArrayElement(
                                o.Handle<RefItemArray>(s.object), *s.value));
     },
     R::Returned},
    {"Kernel.GetCollectionMember", "OT",
     [](O& o, const S& s) {
       o.KeepItem(s.result, o.At<RefKernel>(s.target).GetCollectionMember(
                                o.Handle<RefCollection>(s.object), s.text));
     },
     R::Returned},

    // Variables.
    {"Variable.SetReference", "O", SetItemReference<RefVariable>},
    {"Variable.AsItem", "", AsItem<RefVariable>},
    {"Variable.ClassFlags", "",
     [](O& o, const S& s) {
       o.Keep<RefClassFlags>(s.result, o.At<RefVariable>(s.target).ClassFlags());
     },
     R::Returned},
    {"Variable.ConstantUnit", "T",
     [](O& o, const S& s) { o.At<RefVariable>(s.target).ConstantUnit(s.text); }},
    {"Variable.Help", "T", [](O& o, const S& s) { o.At<RefVariable>(s.target).Help(s.text); }},
    {"Variable.Label", "T", [](O& o, const S& s) { o.At<RefVariable>(s.target).Label(s.text); }},
    {"Variable.PreEditActions", "O",
     [](O& o, const S& s) {
       o.At<RefVariable>(s.target).PreEditActions(o.Handle<RefReferenceList>(s.object));
     }},
    {"Variable.PostEditActions", "O",
     [](O& o, const S& s) {
       o.At<RefVariable>(s.target).PostEditActions(o.Handle<RefReferenceList>(s.object));
     }},
    {"Variable.PostReadActions", "O",
     [](O& o, const S& s) {
       o.At<RefVariable>(s.target).PostReadActions(o.Handle<RefReferenceList>(s.object));
     }},
    {"Variable.TypeRecord", "",
     [](O& o, const S& s) {
       o.Keep<RefVariableType>(s.result, o.At<RefVariable>(s.target).TypeRecord());
     },
     R::Returned},
    {"Variable.SetTypeRecord", "O",
     [](O& o, const S& s) {
       o.At<RefVariable>(s.target).SetTypeRecord(o.Handle<RefVariableType>(s.object));
     }},
    {"Variable.Valid", "", [](O& o, const S& s) { o.At<RefVariable>(s.target).Valid(); }},
    {"Variable.Valid", "N", [](O& o, const S& s) { o.At<RefVariable>(s.target).Valid(B(s, 0)); }},
    {"Variable.Handling", "NN",
     [](O& o, const S& s) { o.At<RefVariable>(s.target).Handling(N(s, 0), B(s, 1)); }},
    {"Variable.Value", "", [](O& o, const S& s) { o.At<RefVariable>(s.target).Value(); }},

    {"VariableType.TypeCode", "N",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).TypeCode(N(s, 0)); }},
    {"VariableType.Size", "N",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).Size(Short(s, 0)); }},
    {"VariableType.ArithmeticOption", "N",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).ArithmeticOption(B(s, 0)); }},
    {"VariableType.MinValue", "NV",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).MinValue(N(s, 0), *s.value); }},
    {"VariableType.MaxValue", "NV",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).MaxValue(N(s, 0), *s.value); }},
    {"VariableType.ScalingFactor", "V",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).ScalingFactor(*s.value); }},
    {"VariableType.DisplayFormat", "T",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).DisplayFormat(s.text); }},
    {"VariableType.EditFormat", "T",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).EditFormat(s.text); }},
    {"VariableType.EnumLimit", "N",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).EnumLimit(N(s, 0)); }},
    {"VariableType.HighestBit", "N",
     [](O& o, const S& s) { o.At<RefVariableType>(s.target).HighestBit(N(s, 0)); }},
    {"VariableType.FindEnumValue", "N",
     [](O& o, const S& s) {
       o.Keep<RefEnumValue>(s.result, o.At<RefVariableType>(s.target).FindEnumValue(N(s, 0)));
     },
     R::Returned},
    {"VariableType.AddEnumValue", "NO",
     [](O& o, const S& s) {
       o.At<RefVariableType>(s.target).AddEnumValue(N(s, 0), o.Handle<RefEnumValue>(s.object));
     }},
    {"VariableType.AddBitEnumValue", "NO",
     [](O& o, const S& s) {
       o.At<RefVariableType>(s.target).AddBitEnumValue(N(s, 0),
                                                       o.Handle<RefBitEnumValue>(s.object));
     }},
    {"VariableType.IndexedArray", "",
     [](O& o, const S& s) {
       o.Keep<RefItemArray>(s.result, o.At<RefVariableType>(s.target).IndexedArray());
     },
     R::Returned},
    {"VariableType.SetIndexedArray", "O",
     [](O& o, const S& s) {
       o.At<RefVariableType>(s.target).SetIndexedArray(o.Handle<RefItemArray>(s.object));
     }},
    {"VariableType.IndexValues", "",
     [](O& o, const S& s) {
       o.Keep<RefIndexValueList>(s.result, o.At<RefVariableType>(s.target).IndexValues());
     },
     R::Returned},
    {"VariableType.SetIndexValues", "O",
     [](O& o, const S& s) {
       o.At<RefVariableType>(s.target).SetIndexValues(o.Handle<RefIndexValueList>(s.object));
     }},

    {"EnumValue.EntryValue", "N",
     [](O& o, const S& s) { o.At<RefEnumValue>(s.target).EntryValue(N(s, 0)); }},
    {"EnumValue.EntryDescription", "T",
     [](O& o, const S& s) { o.At<RefEnumValue>(s.target).EntryDescription(s.text); }},
    {"EnumValue.EntryDescription", "",
     [](O& o, const S& s) { o.At<RefEnumValue>(s.target).EntryDescription(); }},
    {"EnumValue.EntryHelp", "T",
     [](O& o, const S& s) { o.At<RefEnumValue>(s.target).EntryHelp(s.text); }},

    {"BitEnumValue.EntryValue", "N",
     [](O& o, const S& s) { o.At<RefBitEnumValue>(s.target).EntryValue(N(s, 0)); }},
    {"BitEnumValue.EntryDescription", "T",
     [](O& o, const S& s) { o.At<RefBitEnumValue>(s.target).EntryDescription(s.text); }},
    {"BitEnumValue.EntryDescription", "",
     [](O& o, const S& s) { o.At<RefBitEnumValue>(s.target).EntryDescription(); }},
    {"BitEnumValue.EntryHelp", "T",
     [](O& o, const S& s) { o.At<RefBitEnumValue>(s.target).EntryHelp(s.text); }},
    {"BitEnumValue.ClassFlags", "O",
     [](O& o, const S& s) {
       o.At<RefBitEnumValue>(s.target).ClassFlags(o.Handle<RefClassFlags>(s.object));
     }},
    {"BitEnumValue.StatusClasses", "",
     [](O& o, const S& s) {
       o.Keep<RefStatusClasses>(s.result, o.At<RefBitEnumValue>(s.target).StatusClasses());
     },
     R::Returned},
    {"BitEnumValue.StatusClasses", "O",
     [](O& o, const S& s) {
       o.At<RefBitEnumValue>(s.target).StatusClasses(o.Handle<RefStatusClasses>(s.object));
     }},
    {"BitEnumValue.Action", "O",
     [](O& o, const S& s) {
       o.At<RefBitEnumValue>(s.target).Action(o.Handle<RefItemReference>(s.object));
     }},

    {"StatusClasses.OutputStatuses", "",
     [](O& o, const S& s) {
       o.Keep<RefOutputStatusList>(s.result, o.At<RefStatusClasses>(s.target).OutputStatuses());
     },
     R::Returned},
    {"StatusClasses.OutputStatuses", "O",
     [](O& o, const S& s) {
       o.At<RefStatusClasses>(s.target).OutputStatuses(o.Handle<RefOutputStatusList>(s.object));
     }},
    {"StatusClasses.Flag", "NN",
     [](O& o, const S& s) { o.At<RefStatusClasses>(s.target).Flag(N(s, 0), B(s, 1)); }},
    {"OutputStatusList.Add", "O",
     [](O& o, const S& s) {
       o.At<RefOutputStatusList>(s.target).Add(o.Handle<RefOutputStatus>(s.object));
     }},
    {"OutputStatus.Flag", "NN",
     [](O& o, const S& s) { o.At<RefOutputStatus>(s.target).Flag(N(s, 0), B(s, 1)); }},
    {"OutputStatus.OutputKind", "N",
     [](O& o, const S& s) { o.At<RefOutputStatus>(s.target).OutputKind(N(s, 0)); }},
    {"ClassFlags.Flag", "NN",
     [](O& o, const S& s) { o.At<RefClassFlags>(s.target).Flag(N(s, 0), B(s, 1)); }},
    {"IndexValueList.Add", "V",
     [](O& o, const S& s) { o.At<RefIndexValueList>(s.target).Add(*s.value); }},

    // Commands.
    {"Command.SetReference", "O", SetItemReference<RefCommand>},
    {"Command.AsItem", "", AsItem<RefCommand>},
    {"Command.Number", "N", [](O& o, const S& s) { o.At<RefCommand>(s.target).Number(N(s, 0)); }},
    {"Command.Operation", "N",
     [](O& o, const S& s) { o.At<RefCommand>(s.target).Operation(N(s, 0)); }},
    {"Command.Transactions", "",
     [](O& o, const S& s) {
       o.Keep<RefTransactionList>(s.result, o.At<RefCommand>(s.target).Transactions());
     },
     R::Returned},
    {"Command.ResponseCodes", "",
     [](O& o, const S& s) {
       o.Keep<RefResponseCodeList>(s.result, o.At<RefCommand>(s.target).ResponseCodes());
     },
     R::Returned},
    {"Command.ResponseCodes", "O",
     [](O& o, const S& s) {
       o.At<RefCommand>(s.target).ResponseCodes(o.Handle<RefResponseCodeList>(s.object));
     }},
    {"TransactionList.Add", "O",
     [](O& o, const S& s) {
       o.At<RefTransactionList>(s.target).Add(o.Handle<RefTransaction>(s.object));
     }},
    {"Transaction.Number", "N",
     [](O& o, const S& s) { o.At<RefTransaction>(s.target).Number(N(s, 0)); }},
    {"Transaction.Request", "",
     [](O& o, const S& s) {
       o.Keep<RefDataItemList>(s.result, o.At<RefTransaction>(s.target).Request());
     },
     R::Returned},
    {"Transaction.Request", "O",
     [](O& o, const S& s) {
       o.At<RefTransaction>(s.target).Request(o.Handle<RefDataItemList>(s.object));
     }},
    {"Transaction.Reply", "",
     [](O& o, const S& s) {
       o.Keep<RefDataItemList>(s.result, o.At<RefTransaction>(s.target).Reply());
     },
     R::Returned},
    {"Transaction.Reply", "O",
     [](O& o, const S& s) {
       o.At<RefTransaction>(s.target).Reply(o.Handle<RefDataItemList>(s.object));
     }},
    {"DataItemList.Add", "ONN",
     [](O& o, const S& s) {
       o.At<RefDataItemList>(s.target).Add(o.Handle<RefDataItem>(s.object), N(s, 0), N(s, 1));
     }},
    {"DataItem.Type", "N", [](O& o, const S& s) { o.At<RefDataItem>(s.target).Type(N(s, 0)); }},
    {"DataItem.Constant", "N",
     [](O& o, const S& s) { o.At<RefDataItem>(s.target).Constant(N(s, 0)); }},
    {"DataItem.Reference", "O",
     [](O& o, const S& s) {
       o.At<RefDataItem>(s.target).Reference(o.Handle<RefItemReference>(s.object));
     }},
    {"DataItem.Mask", "N", [](O& o, const S& s) { o.At<RefDataItem>(s.target).Mask(N(s, 0)); }},
    {"DataItem.IsIndex", "N",
     [](O& o, const S& s) { o.At<RefDataItem>(s.target).IsIndex(B(s, 0)); }},
    {"DataItem.IsInfo", "N",
     [](O& o, const S& s) { o.At<RefDataItem>(s.target).IsInfo(B(s, 0)); }},
    {"ResponseCodeList.Add", "O",
     [](O& o, const S& s) {
       o.At<RefResponseCodeList>(s.target).Add(o.Handle<RefResponseCode>(s.object));
     }},
    {"ResponseCode.Code", "N",
     [](O& o, const S& s) { o.At<RefResponseCode>(s.target).Code(N(s, 0)); }},
    {"ResponseCode.CodeType", "N",
     [](O& o, const S& s) { o.At<RefResponseCode>(s.target).CodeType(N(s, 0)); }},
    {"ResponseCode.Description", "T",
     [](O& o, const S& s) { o.At<RefResponseCode>(s.target).Description(s.text); }},
    {"ResponseCode.Help", "T",
     [](O& o, const S& s) { o.At<RefResponseCode>(s.target).Help(s.text); }},

    // Menus, collections, item arrays and refresh relations.
    {"Menu.SetReference", "O", SetItemReference<RefMenu>},
    {"Menu.AsItem", "", AsItem<RefMenu>},
    {"Menu.Label", "T", [](O& o, const S& s) { o.At<RefMenu>(s.target).Label(s.text); }},
    {"Menu.Items", "",
     [](O& o, const S& s) { o.Keep<RefMenuItemList>(s.result, o.At<RefMenu>(s.target).Items()); },
     R::Returned},
    {"Menu.Items", "O",
     [](O& o, const S& s) { o.At<RefMenu>(s.target).Items(o.Handle<RefMenuItemList>(s.object)); }},
    {"MenuItemList.Add", "ONN",
     [](O& o, const S& s) {
       o.At<RefMenuItemList>(s.target).Add(o.Handle<RefMenuItem>(s.object), N(s, 0), N(s, 1));
     }},
    {"MenuItem.SetReference", "O",
     [](O& o, const S& s) {
       o.At<RefMenuItem>(s.target).SetReference(o.Handle<RefItemReference>(s.object));
     }},
    {"MenuItem.SetFlag", "NN",
     [](O& o, const S& s) { o.At<RefMenuItem>(s.target).SetFlag(N(s, 0), B(s, 1)); }},

    {"Collection.SetReference", "O", SetItemReference<RefCollection>},
    {"Collection.AsItem", "", AsItem<RefCollection>},
    {"Collection.Label", "T",
     [](O& o, const S& s) { o.At<RefCollection>(s.target).Label(s.text); }},
    {"Collection.Members", "",
     [](O& o, const S& s) {
       o.Keep<RefCollectionMemberList>(s.result, o.At<RefCollection>(s.target).Members());
     },
     R::Returned},
    {"Collection.Members", "O",
     [](O& o, const S& s) {
       o.At<RefCollection>(s.target).Members(o.Handle<RefCollectionMemberList>(s.object));
     }},
    {"CollectionMemberList.Add", "O",
     [](O& o, const S& s) {
       o.At<RefCollectionMemberList>(s.target).Add(o.Handle<RefCollectionMember>(s.object));
     }},
    {"CollectionMember.MemberName", "T",
     [](O& o, const S& s) { o.At<RefCollectionMember>(s.target).MemberName(s.text); }},
    {"CollectionMember.SetReference", "O",
     [](O& o, const S& s) {
       o.At<RefCollectionMember>(s.target).SetReference(o.Handle<RefItemReference>(s.object));
     }},
    {"CollectionMember.Description", "T",
     [](O& o, const S& s) { o.At<RefCollectionMember>(s.target).Description(s.text); }},
    {"CollectionMember.Help", "T",
     [](O& o, const S& s) { o.At<RefCollectionMember>(s.target).Help(s.text); }},

    {"ItemArray.SetReference", "O", SetItemReference<RefItemArray>},
    {"ItemArray.AsItem", "", AsItem<RefItemArray>},
    {"ItemArray.Help", "T", [](O& o, const S& s) { o.At<RefItemArray>(s.target).Help(s.text); }},
    {"ItemArray.Elements", "",
     [](O& o, const S& s) {
       o.Keep<RefItemArrayElementList>(s.result, o.At<RefItemArray>(s.target).Elements());
     },
     R::Returned},
    {"ItemArray.Elements", "O",
     [](O& o, const S& s) {
       o.At<RefItemArray>(s.target).Elements(o.Handle<RefItemArrayElementList>(s.object));
     }},
    {"ItemArrayElementList.Add", "ONN",
     [](O& o, const S& s) {
       o.At<RefItemArrayElementList>(s.target).Add(o.Handle<RefItemArrayElement>(s.object),
                                                   N(s, 0), N(s, 1));
     }},
    {"ItemArrayElementList.Count", "",
     [](O& o, const S& s) { o.At<RefItemArrayElementList>(s.target).Count(); }},
    {"ItemArrayElementList.At", "N",
     [](O& o, const S& s) {
       o.Keep<RefItemArrayElement>(s.result, o.At<RefItemArrayElementList>(s.target).At(
                                                 static_cast<std::size_t>(N(s, 0))));
     },
     R::Returned},
    {"ItemArrayElement.ElementIndex", "N",
     [](O& o, const S& s) { o.At<RefItemArrayElement>(s.target).ElementIndex(Short(s, 0)); }},
    {"ItemArrayElement.ElementIndex", "",
     [](O& o, const S& s) { o.At<RefItemArrayElement>(s.target).ElementIndex(); }},
    {"ItemArrayElement.SetReference", "O",
     [](O& o, const S& s) {
       o.At<RefItemArrayElement>(s.target).SetReference(o.Handle<RefItemReference>(s.object));
     }},
    {"ItemArrayElement.Reference", "",
     [](O& o, const S& s) {
       o.Keep<RefItemReference>(s.result, o.At<RefItemArrayElement>(s.target).Reference());
     },
     R::Returned},
    {"ItemArrayElement.Description", "T",
     [](O& o, const S& s) { o.At<RefItemArrayElement>(s.target).Description(s.text); }},
    {"ItemArrayElement.Help", "T",
     [](O& o, const S& s) { o.At<RefItemArrayElement>(s.target).Help(s.text); }},

    {"RefreshRelation.SetReference", "O", SetItemReference<RefRefreshRelation>},
    {"RefreshRelation.AsItem", "", AsItem<RefRefreshRelation>},
    {"RefreshRelation.RefreshedItems", "",
     [](O& o, const S& s) {
       o.Keep<RefRelationItemList>(s.result, o.At<RefRefreshRelation>(s.target).RefreshedItems());
     },
     R::Returned},
    {"RefreshRelation.RefreshedItems", "O",
     [](O& o, const S& s) {
       o.At<RefRefreshRelation>(s.target).RefreshedItems(o.Handle<RefRelationItemList>(s.object));
     }},
    {"RefreshRelation.TriggerItems", "",
     [](O& o, const S& s) {
       o.Keep<RefRelationItemList>(s.result, o.At<RefRefreshRelation>(s.target).TriggerItems());
     },
     R::Returned},
    {"RefreshRelation.TriggerItems", "O",
     [](O& o, const S& s) {
       o.At<RefRefreshRelation>(s.target).TriggerItems(o.Handle<RefRelationItemList>(s.object));
     }},
    {"RelationItemList.Add", "O",
     [](O& o, const S& s) {
       o.At<RefRelationItemList>(s.target).Add(o.Handle<RefItemReference>(s.object));
     }},

    // Methods.
    {"Method.SetReference", "O", SetItemReference<RefMethod>},
    {"Method.AsItem", "", AsItem<RefMethod>},
    {"Method.Label", "T", [](O& o, const S& s) { o.At<RefMethod>(s.target).Label(s.text); }},
    {"Method.Help", "T", [](O& o, const S& s) { o.At<RefMethod>(s.target).Help(s.text); }},
    {"Method.ClassFlags", "",
     [](O& o, const S& s) {
       o.Keep<RefMethodClassFlags>(s.result, o.At<RefMethod>(s.target).ClassFlags());
     },
     R::Returned},
    {"Method.Valid", "", [](O& o, const S& s) { o.At<RefMethod>(s.target).Valid(); }},
    {"MethodClassFlags.Set", "NN",
     [](O& o, const S& s) { o.At<RefMethodClassFlags>(s.target).Set(N(s, 0), B(s, 1)); }},
    {"MethodBuffer.SetSize", "N",
     [](O& o, const S& s) { o.At<RefMethodBuffer>(s.target).SetSize(N(s, 0)); }},
    {"MethodBuffer.SetText", "T",
     [](O& o, const S& s) { o.At<RefMethodBuffer>(s.target).SetText(s.text); }},
    {"MethodBuffer.Text", "", [](O& o, const S& s) { o.At<RefMethodBuffer>(s.target).Text(); }},
    {"MethodBuffer.Element", "N",
     [](O& o, const S& s) { o.At<RefMethodBuffer>(s.target).Element(N(s, 0)); }},
};

std::string Key(std::string_view call, std::size_t arguments) {
  std::string key(call);
  key += '/';
  key += std::to_string(arguments);
  return key;
}

}  // namespace

const ReplayCall* FindReplayCall(std::string_view call, std::size_t arguments) {
  static const std::unordered_map<std::string, const ReplayCall*> index = [] {
    std::unordered_map<std::string, const ReplayCall*> map;
    for (const ReplayCall& known : kCalls)
      map.emplace(Key(known.call, known.arguments.size()), &known);
    return map;
  }();
  const auto found = index.find(Key(call, arguments));
  return found == index.end() ? nullptr : found->second;
}

}  // namespace refhost
