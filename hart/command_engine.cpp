/*
 * Turns a constant CommandRecord into the host's command objects. ComputeCommand makes a
 * short-lived CommandWriter whose Fill sets the number and operation, builds request and reply
 * lists for each transaction through FillList and NewItem, and then attaches a new response-code
 * list. Constant items are made directly. Reference items get their reference from Reference,
 * which may resolve an item-array element from values current at this call.
 */
#include <ranges>

#include "hart/command_record.h"
#include "host/host_classes.h"
#include "host/item_access.h"
#include "presentation/resolution.h"

namespace hart {
namespace {

// Holds only references, so it must not outlive the kernel and model it was given; ComputeCommand
// keeps it to a single call.
class CommandWriter {
 public:
  CommandWriter(host::Kernel& kernel, host::ComponentModel& model)
      : kernel_(kernel), model_(model), classes_(model.Classes()) {}

  void Fill(const CommandRecord& record, host::Command& command) {
    command.Number(record.number);
    command.Operation(record.operation);
    // When the command gives no transaction list, each transaction is still built but is not
    // attached to anything.
    const host::TransactionListPtr transactions = command.Transactions();
    for (const TransactionRecord& step : record.transactions) {
      const host::TransactionPtr transaction = classes_.NewTransaction();
      transaction->Number(step.number);
      host::DataItemListPtr request = classes_.NewDataItemList();
      transaction->Request(request);
      // The request and the reply each receive their own member position, so a failed resolution
      // is logged under the side it belongs to.
      FillList(*request, step.request, step, step.member.request_position);
      host::DataItemListPtr reply = classes_.NewDataItemList();
      transaction->Reply(reply);
      FillList(*reply, step.reply, step, step.member.reply_position);
      if (transactions) transactions->Add(transaction);
    }
    // Codes are added in the record's order, so the order of the code arrays in commands.cpp is
    // the order the host receives.
    const host::ResponseCodeListPtr codes = classes_.NewResponseCodeList();
    command.ResponseCodes(codes);
    for (const ResponseCodeRecord& entry : record.response_codes) {
      const host::ResponseCodePtr code = classes_.NewResponseCode();
      code->Code(entry.code);
      code->CodeType(entry.type);
      code->Description(entry.description);
      code->Help("");
      codes->Add(code);
    }
  }

 private:
  // Each item goes in front of those added before, so the list is written from its end.
  void FillList(host::DataItemList& list, std::span<const DataItemRecord> items,
                const TransactionRecord& transaction, std::string_view position) {
    for (const DataItemRecord& entry : std::views::reverse(items)) {
      list.Add(NewItem(entry, transaction, position), 1, 0);
    }
  }

  host::DataItemPtr NewItem(const DataItemRecord& entry, const TransactionRecord& transaction,
                            std::string_view position) {
    const host::DataItemPtr item = classes_.NewDataItem();
    // Both constant kinds return here, so Reference never sees them. For example, transaction 3 of
    // read_member_of_array turns its kTransactionNumber item into the constant 3.
    if (entry.source == Source::Constant || entry.source == Source::TransactionNumber) {
      item->Type(host::kDataItemConstant);
      item->Constant(entry.source == Source::Constant ? entry.constant : transaction.number);
      return item;
    }
    item->Type(host::kDataItemReference);
    item->Reference(Reference(entry, transaction, position));
    item->Mask(entry.mask);
    if (entry.is_info) item->IsInfo(true);
    if (entry.is_index) item->IsIndex(true);
    return item;
  }

  // Null where a resolution found nothing suitable; it has then logged its message.
  host::ItemReferencePtr Reference(const DataItemRecord& entry,
                                   const TransactionRecord& transaction,
                                   std::string_view position) {
    switch (entry.source) {
      case Source::ProcessValue:
        return presentation::ResolvePath(kernel_, model_, *entry.path);
      // The element is chosen by the index variable's value at this call. A read-member request
      // has no member value, so only the reply position reaches this case and the empty request
      // position is never used.
      case Source::MemberValue: {
        const ArrayMember& member = transaction.member;
        const host::ItemArrayPtr array =
            presentation::ItemArrayView(kernel_, classes_, member.table.array);
        const host::Variant index =
            host::CurrentValue(member.table.index_variable, kernel_, classes_);
        return presentation::ResolveElement(
            kernel_, model_, array, index,
            {.expect = presentation::Expect::Variable, .position = position});
      }
      case Source::IndexVariable:
        return host::NewReference(classes_, transaction.member.table.index_variable,
                                  host::ItemKind::Variable);
      // Variable falls through to the shared return below. Constant and TransactionNumber are
      // listed only so that every enumerator is covered, since NewItem has already returned for
      // them.
      case Source::Variable:
      case Source::Constant:
      case Source::TransactionNumber:
        break;
    }
    return host::NewReference(classes_, entry.variable, host::ItemKind::Variable);
  }

  host::Kernel& kernel_;
  host::ComponentModel& model_;
  host::HostClasses& classes_;
};

}  // namespace

void ComputeCommand(const CommandRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                    host::Command& command) {
  CommandWriter(kernel, model).Fill(record, command);
}

}  // namespace hart
