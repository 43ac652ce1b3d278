// The host's command classes over late-bound host objects.

#include "platform/windows/dispatch/adapter.h"

namespace platform::windows {
namespace {

// Each adapter forwards a host operation to the late-bound object by member name. Property writes
// go through Put and method calls through Call. Members that give an object go through CallObject,
// whose result is wrapped by the matching Adapt function.
class CommandAdapter final : public Adapter<host::Command> {
 public:
  using Adapter::Adapter;
  // The Arguments builders chain on a temporary; std::move passes the built list on as an rvalue.
  void Number(std::int32_t number) override { Put(L"Number", std::move(Arguments().Long(number))); }
  void Operation(std::int32_t operation) override {
    Put(L"Operation", std::move(Arguments().Long(operation)));
  }
  // AdaptTransactionList gives null when the object returned is Nothing, since MakeAdapter checks
  // for it.
  host::TransactionListPtr Transactions() override {
    return AdaptTransactionList(CallObject(L"Transactions"));
  }
  host::ResponseCodeListPtr ResponseCodes() override {
    return AdaptResponseCodeList(CallObject(L"ResponseCodes"));
  }
  // This overload writes the list back as a property, passing the object that DispatchOf gives for
  // it; the overload without arguments reads it.
  void ResponseCodes(host::ResponseCodeListPtr list) override {
    Put(L"ResponseCodes", std::move(Arguments().Object(DispatchOf(list))));
  }
  // SetReference is a method of the host object, not a property, so it goes through Call rather
  // than Put.
  void SetReference(host::ItemReferencePtr reference) override {
    Call(L"SetReference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  host::ItemPtr AsItem() override { return AdaptItem(CallObject(L"AsItem")); }
};

class TransactionListAdapter final : public Adapter<host::TransactionList> {
 public:
  using Adapter::Adapter;
  void Add(host::TransactionPtr transaction) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(transaction))));
  }
};

class TransactionAdapter final : public Adapter<host::Transaction> {
 public:
  using Adapter::Adapter;
  void Number(std::int32_t number) override { Put(L"Number", std::move(Arguments().Long(number))); }
  host::DataItemListPtr Request() override { return AdaptDataItemList(CallObject(L"Request")); }
  // Request and Reply each pair a reading overload, wrapped as a DataItemList, with a writing one
  // that puts the list back.
  void Request(host::DataItemListPtr list) override {
    Put(L"Request", std::move(Arguments().Object(DispatchOf(list))));
  }
  host::DataItemListPtr Reply() override { return AdaptDataItemList(CallObject(L"Reply")); }
  void Reply(host::DataItemListPtr list) override {
    Put(L"Reply", std::move(Arguments().Object(DispatchOf(list))));
  }
};

class DataItemListAdapter final : public Adapter<host::DataItemList> {
 public:
  using Adapter::Adapter;
  void Add(host::DataItemPtr item, std::int32_t position, std::int32_t flag) override {
    // The arguments go in parameter order: the item, then the position, then the flag.
    Call(L"Add", std::move(Arguments().Object(DispatchOf(item)).Long(position).Long(flag)));
  }
};

class DataItemAdapter final : public Adapter<host::DataItem> {
 public:
  using Adapter::Adapter;
  void Type(std::int32_t type) override { Put(L"Type", std::move(Arguments().Long(type))); }
  void Constant(std::int32_t value) override {
    Put(L"Constant", std::move(Arguments().Long(value)));
  }
  void Reference(host::ItemReferencePtr reference) override {
    // Here the reference is set as a property, while Command sets its reference by a method call.
    Put(L"Reference", std::move(Arguments().Object(DispatchOf(reference))));
  }
  void Mask(std::int32_t mask) override { Put(L"Mask", std::move(Arguments().Long(mask))); }
  void IsIndex(bool value) override { Put(L"IsIndex", std::move(Arguments().Boolean(value))); }
  void IsInfo(bool value) override { Put(L"IsInfo", std::move(Arguments().Boolean(value))); }
};

class ResponseCodeListAdapter final : public Adapter<host::ResponseCodeList> {
 public:
  using Adapter::Adapter;
  void Add(host::ResponseCodePtr code) override {
    Call(L"Add", std::move(Arguments().Object(DispatchOf(code))));
  }
};

class ResponseCodeAdapter final : public Adapter<host::ResponseCode> {
 public:
  using Adapter::Adapter;
  void Code(std::int32_t code) override { Put(L"Code", std::move(Arguments().Long(code))); }
  void CodeType(std::int32_t type) override { Put(L"CodeType", std::move(Arguments().Long(type))); }
  void Description(std::string_view text) override {
    Put(L"Description", std::move(Arguments().Text(text)));
  }
  void Help(std::string_view text) override { Put(L"Help", std::move(Arguments().Text(text))); }
};

}  // namespace

// Each factory returns null for a null object and otherwise a new adapter, held through
// shared_ptr, over it; the adapter classes themselves stay in the unnamed namespace.
host::CommandPtr AdaptCommand(Dispatch object) {
  return MakeAdapter<CommandAdapter>(std::move(object));
}
host::TransactionListPtr AdaptTransactionList(Dispatch object) {
  return MakeAdapter<TransactionListAdapter>(std::move(object));
}
host::TransactionPtr AdaptTransaction(Dispatch object) {
  return MakeAdapter<TransactionAdapter>(std::move(object));
}
host::DataItemListPtr AdaptDataItemList(Dispatch object) {
  return MakeAdapter<DataItemListAdapter>(std::move(object));
}
host::DataItemPtr AdaptDataItem(Dispatch object) {
  return MakeAdapter<DataItemAdapter>(std::move(object));
}
host::ResponseCodeListPtr AdaptResponseCodeList(Dispatch object) {
  return MakeAdapter<ResponseCodeListAdapter>(std::move(object));
}
host::ResponseCodePtr AdaptResponseCode(Dispatch object) {
  return MakeAdapter<ResponseCodeAdapter>(std::move(object));
}

}  // namespace platform::windows
