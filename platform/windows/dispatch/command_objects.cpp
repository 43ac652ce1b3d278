// The host's command classes offered as IDispatch.

#include "platform/windows/dispatch/host_objects.h"

namespace platform::windows {
namespace {

// Each entry pairs a member name with a get callback, used for a method call or a property read,
// and a put callback, used for a property write. HostDispatch gives entry i the DISPID i+1. Number
// and Operation have only a put, so reading either returns DISP_E_MEMBERNOTFOUND.
const Member<host::Command> kCommand[] = {
    {L"Number", nullptr, [](host::Command& o, const Args& a) { o.Number(a.Long(0)); }},
    {L"Operation", nullptr, [](host::Command& o, const Args& a) { o.Operation(a.Long(0)); }},
    {L"Transactions",
     [](host::Command& o, const Args&, Result& r) { r.Object(Offer(o.Transactions())); }, nullptr},
    {L"ResponseCodes",
     [](host::Command& o, const Args&, Result& r) { r.Object(Offer(o.ResponseCodes())); },
     [](host::Command& o, const Args& a) {
       // ResponseCodes is the one Command member with both callbacks, so a caller can read the
       // current list and also replace it with one of its own.
       o.ResponseCodes(ObjectArg<host::ResponseCodeList>(a, 0));
     }},
    {L"SetReference",
     [](host::Command& o, const Args& a, Result&) {
       // SetReference is a method, so it sits in the get slot. It leaves the Result untouched, and
       // the result stays VT_EMPTY because Invoke initialised it. A property write to it fails
       // with DISP_E_MEMBERNOTFOUND.
       o.SetReference(ObjectArg<host::ItemReference>(a, 0));
     },
     nullptr},
    {L"AsItem", [](host::Command& o, const Args&, Result& r) { r.Object(Offer(o.AsItem())); },
     nullptr},
};

// Argument 0 is the first argument in declared order; Args::At does the reversal of rgvarg.
const Member<host::TransactionList> kTransactionList[] = {
    {L"Add",
     [](host::TransactionList& o, const Args& a, Result&) {
       o.Add(ObjectArg<host::Transaction>(a, 0));
     },
     nullptr},
};

// Each read of Request or Reply wraps the current list through Offer, giving the caller a new
// IDispatch with its own reference.
const Member<host::Transaction> kTransaction[] = {
    {L"Number", nullptr, [](host::Transaction& o, const Args& a) { o.Number(a.Long(0)); }},
    {L"Request", [](host::Transaction& o, const Args&, Result& r) { r.Object(Offer(o.Request())); },
     [](host::Transaction& o, const Args& a) { o.Request(ObjectArg<host::DataItemList>(a, 0)); }},
    {L"Reply", [](host::Transaction& o, const Args&, Result& r) { r.Object(Offer(o.Reply())); },
     [](host::Transaction& o, const Args& a) { o.Reply(ObjectArg<host::DataItemList>(a, 0)); }},
};

const Member<host::DataItemList> kDataItemList[] = {
    {L"Add",
     [](host::DataItemList& o, const Args& a, Result&) {
       // Add takes three arguments in declared order: the item, then two Longs converted through
       // VariantChangeType. With fewer than three arguments, Args::At throws DISP_E_BADPARAMCOUNT,
       // and Invoke returns that code.
       o.Add(ObjectArg<host::DataItem>(a, 0), a.Long(1), a.Long(2));
     },
     nullptr},
};

// Every DataItem member is write-only. IsIndex and IsInfo accept any value VariantChangeType can
// turn into VT_BOOL, and any nonzero result counts as true.
const Member<host::DataItem> kDataItem[] = {
    {L"Type", nullptr, [](host::DataItem& o, const Args& a) { o.Type(a.Long(0)); }},
    {L"Constant", nullptr, [](host::DataItem& o, const Args& a) { o.Constant(a.Long(0)); }},
    {L"Reference", nullptr,
     [](host::DataItem& o, const Args& a) { o.Reference(ObjectArg<host::ItemReference>(a, 0)); }},
    {L"Mask", nullptr, [](host::DataItem& o, const Args& a) { o.Mask(a.Long(0)); }},
    {L"IsIndex", nullptr, [](host::DataItem& o, const Args& a) { o.IsIndex(a.Boolean(0)); }},
    {L"IsInfo", nullptr, [](host::DataItem& o, const Args& a) { o.IsInfo(a.Boolean(0)); }},
};

// Like the other lists, this one offers only Add. Its entries cannot be read back through
// IDispatch.
const Member<host::ResponseCodeList> kResponseCodeList[] = {
    {L"Add",
     [](host::ResponseCodeList& o, const Args& a, Result&) {
       o.Add(ObjectArg<host::ResponseCode>(a, 0));
     },
     nullptr},
};

// Description and Help take a BSTR as it is and convert any other value to text first.
const Member<host::ResponseCode> kResponseCode[] = {
    {L"Code", nullptr, [](host::ResponseCode& o, const Args& a) { o.Code(a.Long(0)); }},
    {L"CodeType", nullptr, [](host::ResponseCode& o, const Args& a) { o.CodeType(a.Long(0)); }},
    {L"Description", nullptr,
     [](host::ResponseCode& o, const Args& a) { o.Description(a.Text(0)); }},
    {L"Help", nullptr, [](host::ResponseCode& o, const Args& a) { o.Help(a.Text(0)); }},
};

}  // namespace

// Each overload picks the table for its type. A null pointer gives null, which Result::Object
// stores as a VT_DISPATCH holding null. The one reference returned belongs to the caller, and
// Result::Object takes it over.
IDispatch* Offer(host::CommandPtr object) {
  return MakeHostDispatch<host::Command>(std::move(object), kCommand);
}
IDispatch* Offer(host::TransactionListPtr object) {
  return MakeHostDispatch<host::TransactionList>(std::move(object), kTransactionList);
}
IDispatch* Offer(host::TransactionPtr object) {
  return MakeHostDispatch<host::Transaction>(std::move(object), kTransaction);
}
IDispatch* Offer(host::DataItemListPtr object) {
  return MakeHostDispatch<host::DataItemList>(std::move(object), kDataItemList);
}
IDispatch* Offer(host::DataItemPtr object) {
  return MakeHostDispatch<host::DataItem>(std::move(object), kDataItem);
}
IDispatch* Offer(host::ResponseCodeListPtr object) {
  return MakeHostDispatch<host::ResponseCodeList>(std::move(object), kResponseCodeList);
}
IDispatch* Offer(host::ResponseCodePtr object) {
  return MakeHostDispatch<host::ResponseCode>(std::move(object), kResponseCode);
}

}  // namespace platform::windows
