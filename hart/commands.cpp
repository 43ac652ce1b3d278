/*
 * Defines the constant records of the component's HART commands: response-code lists, request and
 * reply data-item lists, the transactions that pair them, and the command table that Commands
 * exposes. Lists are shared, so several commands point at the same code or reply array, and
 * editing one of these arrays changes every command that uses it. Only the four array-member
 * commands have numbered transactions with an ArrayMember. Every other command has a single Plain
 * transaction numbered 0. command_engine.cpp reads these records to build the host objects.
 */
#include "hart/command_numbers.h"
#include "hart/command_record.h"
#include "hart/response_codes.h"
#include "presentation/parameter_tables.h"

namespace hart {
namespace {

using host::kOperationCommand;
using host::kOperationRead;
using host::kOperationWrite;
using presentation::ElementPath;
using presentation::Expect;

// Response codes, in the order they are added.
constexpr ResponseCodeRecord kReadCodes[] = {kNoSpecificError, kDeviceSpecificError,
                                             kAccessRestricted};
// Like kReadCodes, but with kUpdateFailure before kAccessRestricted; only command 2 uses it.
constexpr ResponseCodeRecord kProcessValueCodes[] = {kNoSpecificError, kDeviceSpecificError,
                                                     kUpdateFailure, kAccessRestricted};
// Used only by write_polling_address (6), and the only list holding both kInvalidSelection and
// kInWriteProtectMode.
constexpr ResponseCodeRecord kPollingAddressCodes[] = {kNoSpecificError,    kInvalidSelection,
                                                       kTooFewDataBytes,    kDeviceSpecificError,
                                                       kInWriteProtectMode, kAccessRestricted};
// Used only by read_unique_identifier_with_tag (11).
constexpr ResponseCodeRecord kReadWithDataCodes[] = {kNoSpecificError, kTooFewDataBytes,
                                                     kDeviceSpecificError, kAccessRestricted};
// Shared by commands 17, 18 and 19, so any change here reaches all three.
constexpr ResponseCodeRecord kWriteCodes[] = {kNoSpecificError, kTooFewDataBytes,
                                              kDeviceSpecificError, kInWriteProtectMode,
                                              kAccessRestricted};
// Used only by command 38, whose number is taken from command_numbers.h.
constexpr ResponseCodeRecord kResetFlagCodes[] = {kNoSpecificError, kDeviceSpecificError,
                                                  kInWriteProtectMode, kAccessRestricted};
// Used only by command 48; it matches kProcessValueCodes except for kUpdateInProgress.
constexpr ResponseCodeRecord kStatusCodes[] = {kNoSpecificError, kDeviceSpecificError,
                                               kUpdateInProgress, kAccessRestricted};
// Shared by read_member_of_array and read_member_of_array_2 (174 and 176). Like kWriteMemberCodes,
// it has no kDeviceSpecificError or kAccessRestricted.
constexpr ResponseCodeRecord kReadMemberCodes[] = {kNoSpecificError, kInvalidSelection,
                                                   kTooFewDataBytes, kInvalidValueSelection};
// Shared by commands 175 and 177, and the only list with kValueTooHigh and kValueTooLow.
constexpr ResponseCodeRecord kWriteMemberCodes[] = {
    kNoSpecificError, kInvalidSelection,      kValueTooHigh,      kValueTooLow,
    kTooFewDataBytes, kInvalidValueSelection, kInWriteProtectMode};

// Data item lists.
constexpr DataItemRecord kStatusOnly[] = {Item("response_code"), Item("device_status")};
// The last two items split one reply byte between them.
constexpr DataItemRecord kUniqueIdentifier[] = {Item("response_code"),
                                                Item("device_status"),
                                                Constant(254),
                                                Item("manufacturer_id"),
                                                Item("device_type"),
                                                Item("request_preambles"),
                                                Item("universal_revision"),
                                                Item("transmitter_revision"),
                                                Item("software_revision"),
                                                Item("hardware_revision", 0xF8),
                                                Item("physical_signaling_code", 0x07),
                                                Item("device_flags"),
                                                Item("device_id")};

// The primary variable's analog value and percent of range, as the current output's
// assignment selects them.
constexpr ElementPath kPrimaryAnalogValue{
    .array = "dynamic_variables",
    .index = 1,
    .use = {.member = "ANALOG_VALUE",
            .expect = Expect::Variable,
            .position = R"(00\\02\\0501\\UNIV5.DDL: 694, 94)"},
};
// Points at the same element as kPrimaryAnalogValue (index 1 of dynamic_variables) but names
// another member. Both are resolved again at every computation, so the reply follows the
// assignment that is current at that time.
constexpr ElementPath kPrimaryPercentRange{
    .array = "dynamic_variables",
    .index = 1,
    .use = {.member = "PERCENT_RANGE",
            .expect = Expect::Variable,
            .position = R"(00\\02\\0501\\UNIV5.DDL: 694,131)"},
};
// ProcessValue items hold pointers to the ElementPaths above, so those paths need static storage,
// which they have here.
constexpr DataItemRecord kProcessValueReply[] = {Item("response_code"), Item("device_status"),
                                                 ProcessValue(kPrimaryAnalogValue),
                                                 ProcessValue(kPrimaryPercentRange)};

// This single-item list is the write request; the reply repeats the same variable after the two
// status items.
constexpr DataItemRecord kPollingAddress[] = {Item("polling_address")};
constexpr DataItemRecord kPollingAddressReply[] = {Item("response_code"), Item("device_status"),
                                                   Item("polling_address")};
// The request of command 11 is the tag alone, and its reply is the same kUniqueIdentifier list
// that command 0 returns.
constexpr DataItemRecord kTag[] = {Item("tag")};
constexpr DataItemRecord kMessage[] = {Item("message")};
// Shared by read_message (12) and write_message (17).
constexpr DataItemRecord kMessageReply[] = {Item("response_code"), Item("device_status"),
                                            Item("message")};
// The request of write_tag_descriptor_date; kTagDescriptorDateReply serves both this command and
// read_tag_descriptor_date.
constexpr DataItemRecord kTagDescriptorDate[] = {Item("tag"), Item("descriptor"), Item("date")};
constexpr DataItemRecord kTagDescriptorDateReply[] = {
    Item("response_code"), Item("device_status"), Item("tag"), Item("descriptor"), Item("date")};
// The range-values units code travels in dummy_unit.
constexpr DataItemRecord kOutputInfoReply[] = {
    Item("response_code"),        Item("device_status"),
    Item("ALARMSELECTCODEDUMMY"), Item("transfer_function"),
    Info("dummy_unit"),           Item("UPPERRANGEVALDUMMY"),
    Item("LOWERRANGEVALDUMMY"),   Item("CURROUTPTIMECONST"),
    Item("write_protect"),        Item("private_label_distributor")};
// The request of write_final_assembly_number (19); the reply below also serves command 16.
constexpr DataItemRecord kFinalAssemblyNumber[] = {Item("final_assembly_number")};
constexpr DataItemRecord kFinalAssemblyNumberReply[] = {
    Item("response_code"), Item("device_status"), Item("final_assembly_number")};
// Status bytes 0 to 24, each a variable of its own, follow the two status items in frame order;
// only command 48 uses this list.
constexpr DataItemRecord kTransmitterStatusReply[] = {
    Item("response_code"),           Item("device_status"),
    Item("xmtr_specific_status_0"),  Item("xmtr_specific_status_1"),
    Item("xmtr_specific_status_2"),  Item("xmtr_specific_status_3"),
    Item("xmtr_specific_status_4"),  Item("xmtr_specific_status_5"),
    Item("xmtr_specific_status_6"),  Item("xmtr_specific_status_7"),
    Item("xmtr_specific_status_8"),  Item("xmtr_specific_status_9"),
    Item("xmtr_specific_status_10"), Item("xmtr_specific_status_11"),
    Item("xmtr_specific_status_12"), Item("xmtr_specific_status_13"),
    Item("xmtr_specific_status_14"), Item("xmtr_specific_status_15"),
    Item("xmtr_specific_status_16"), Item("xmtr_specific_status_17"),
    Item("xmtr_specific_status_18"), Item("xmtr_specific_status_19"),
    Item("xmtr_specific_status_20"), Item("xmtr_specific_status_21"),
    Item("xmtr_specific_status_22"), Item("xmtr_specific_status_23"),
    Item("xmtr_specific_status_24")};

// One parameter per exchange: its number, its sub-index and, for a write, a units code and the
// value; the reply echoes number, sub-index and units code before the value.
constexpr DataItemRecord kReadMemberRequest[] = {kIndexVariable, kTransactionNumber};
// The sub-index goes out as the constant 1, which equals the number of the single transaction in
// each write-member table. The read request uses kTransactionNumber instead, so a write
// transaction numbered 2 would still send 1 here.
constexpr DataItemRecord kWriteMemberRequest[] = {kIndexVariable, Constant(1), Info("dummy_unit"),
                                                  kMemberValue};
// Shared by all four array-member commands. Here kMemberValue is the reply's value item and is
// resolved with the reply position. The echoed sub-index and units code are Info items, so they
// travel without updating varSubIdx or dummy_unit.
constexpr DataItemRecord kMemberReply[] = {Item("response_code"), Item("device_status"),
                                           kIndexVariable,        Info("varSubIdx"),
                                           Info("dummy_unit"),    kMemberValue};

// Gives number 0 and an empty ArrayMember. The engine reads the ArrayMember only for IndexVariable
// and MemberValue items, and none of the lists passed to Plain contains one.
constexpr TransactionRecord Plain(std::span<const DataItemRecord> request,
                                  std::span<const DataItemRecord> reply) {
  return {.number = 0, .request = request, .reply = reply};
}

// Command 0 has an empty request. Its reply starts with response_code and device_status, as every
// reply list in this file does.
constexpr TransactionRecord kUniqueIdentifierTransactions[] = {Plain({}, kUniqueIdentifier)};
// Command 2's reply values come from ProcessValue items, which are resolved afresh each time the
// command is computed.
constexpr TransactionRecord kProcessValueTransactions[] = {Plain({}, kProcessValueReply)};
// Command 6 writes the polling address and reads it back in its reply.
constexpr TransactionRecord kWritePollingAddressTransactions[] = {
    Plain(kPollingAddress, kPollingAddressReply)};
constexpr TransactionRecord kUniqueIdentifierWithTagTransactions[] = {
    Plain(kTag, kUniqueIdentifier)};
constexpr TransactionRecord kReadMessageTransactions[] = {Plain({}, kMessageReply)};
constexpr TransactionRecord kReadTagDescriptorDateTransactions[] = {
    Plain({}, kTagDescriptorDateReply)};
// The reply carries dummy_unit as an Info item, so computing command 15 leaves its stored value as
// it was.
constexpr TransactionRecord kOutputInfoTransactions[] = {Plain({}, kOutputInfoReply)};
constexpr TransactionRecord kReadFinalAssemblyNumberTransactions[] = {
    Plain({}, kFinalAssemblyNumberReply)};
constexpr TransactionRecord kWriteMessageTransactions[] = {Plain(kMessage, kMessageReply)};
constexpr TransactionRecord kWriteTagDescriptorDateTransactions[] = {
    Plain(kTagDescriptorDate, kTagDescriptorDateReply)};
constexpr TransactionRecord kWriteFinalAssemblyNumberTransactions[] = {
    Plain(kFinalAssemblyNumber, kFinalAssemblyNumberReply)};
// Command 38 sends no data and reads back only the two status items.
constexpr TransactionRecord kResetFlagTransactions[] = {Plain({}, kStatusOnly)};
constexpr TransactionRecord kTransmitterStatusTransactions[] = {Plain({}, kTransmitterStatusReply)};

using presentation::kParameters1SubIndex1;
using presentation::kParameters1SubIndex2;
using presentation::kParameters1SubIndex3;
using presentation::kParameters1SubIndex4;
using presentation::kParameters2SubIndex1;

// Four transactions, numbered 1 to 4, each address one sub-index table of the first parameter
// array. Each number goes out as the request's sub-index through kTransactionNumber. The request
// positions stay empty because kReadMemberRequest has no member value.
constexpr TransactionRecord kReadMemberTransactions[] = {
    {.number = 1,
     .request = kReadMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters1SubIndex1, {}, R"(11\\53\\0501\\vh530501.ddl: 634, 27)"}},
    {.number = 2,
     .request = kReadMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters1SubIndex2, {}, R"(11\\53\\0501\\vh530501.ddl: 652, 27)"}},
    {.number = 3,
     .request = kReadMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters1SubIndex3, {}, R"(11\\53\\0501\\vh530501.ddl: 670, 27)"}},
    {.number = 4,
     .request = kReadMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters1SubIndex4, {}, R"(11\\53\\0501\\vh530501.ddl: 688, 27)"}},
};
// One transaction. Both positions are set here, unlike in the read tables, because the write
// request carries kMemberValue as well as the reply.
constexpr TransactionRecord kWriteMemberTransactions[] = {
    {.number = 1,
     .request = kWriteMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters1SubIndex1, R"(11\\53\\0501\\vh530501.ddl: 712, 27)",
                R"(11\\53\\0501\\vh530501.ddl: 721, 27)"}},
};
// Only kParameters2SubIndex1 is addressed, so command 176 exchanges a single parameter in one
// transaction.
constexpr TransactionRecord kReadMember2Transactions[] = {
    {.number = 1,
     .request = kReadMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters2SubIndex1, {}, R"(11\\53\\0501\\vh530501.ddl: 755, 27)"}},
};
// Mirrors kWriteMemberTransactions for the second array. Its positions differ, so logged messages
// tell the two commands apart.
constexpr TransactionRecord kWriteMember2Transactions[] = {
    {.number = 1,
     .request = kWriteMemberRequest,
     .reply = kMemberReply,
     .member = {kParameters2SubIndex1, R"(11\\53\\0501\\vh530501.ddl: 779, 27)",
                R"(11\\53\\0501\\vh530501.ddl: 788, 27)"}},
};

// The commands, in registration order.
constexpr CommandRecord kRecords[] = {
    {.name = "read_unique_identifier",
     .number = 0,
     .operation = kOperationRead,
     .transactions = kUniqueIdentifierTransactions,
     .response_codes = kReadCodes},
    {.name = "read_pv_current_and_percent_range",
     .number = 2,
     .operation = kOperationRead,
     .transactions = kProcessValueTransactions,
     .response_codes = kProcessValueCodes},
    {.name = "write_polling_address",
     .number = 6,
     .operation = kOperationWrite,
     .transactions = kWritePollingAddressTransactions,
     .response_codes = kPollingAddressCodes},
    {.name = "read_unique_identifier_with_tag",
     .number = 11,
     .operation = kOperationCommand,
     .transactions = kUniqueIdentifierWithTagTransactions,
     .response_codes = kReadWithDataCodes},
    {.name = "read_message",
     .number = 12,
     .operation = kOperationRead,
     .transactions = kReadMessageTransactions,
     .response_codes = kReadCodes},
    {.name = "read_tag_descriptor_date",
     .number = 13,
     .operation = kOperationRead,
     .transactions = kReadTagDescriptorDateTransactions,
     .response_codes = kReadCodes},
    {.name = "read_pv_output_info",
     .number = 15,
     .operation = kOperationRead,
     .transactions = kOutputInfoTransactions,
     .response_codes = kReadCodes},
    {.name = "read_final_assembly_number",
     .number = 16,
     .operation = kOperationRead,
     .transactions = kReadFinalAssemblyNumberTransactions,
     .response_codes = kReadCodes},
    {.name = "write_message",
     .number = 17,
     .operation = kOperationWrite,
     .transactions = kWriteMessageTransactions,
     .response_codes = kWriteCodes},
    {.name = "write_tag_descriptor_date",
     .number = 18,
     .operation = kOperationWrite,
     .transactions = kWriteTagDescriptorDateTransactions,
     .response_codes = kWriteCodes},
    {.name = "write_final_assembly_number",
     .number = 19,
     .operation = kOperationWrite,
     .transactions = kWriteFinalAssemblyNumberTransactions,
     .response_codes = kWriteCodes},
    {.name = "reset_configuration_change_flag",
     .number = kResetConfigurationChangeFlag,
     .operation = kOperationCommand,
     .transactions = kResetFlagTransactions,
     .response_codes = kResetFlagCodes},
    {.name = "read_additional_transmitter_status",
     .number = 48,
     .operation = kOperationRead,
     .transactions = kTransmitterStatusTransactions,
     .response_codes = kStatusCodes},
    {.name = "read_member_of_array",
     .number = kReadMemberOfArray,
     .operation = kOperationRead,
     .transactions = kReadMemberTransactions,
     .response_codes = kReadMemberCodes},
    {.name = "write_member_of_array",
     .number = kWriteMemberOfArray,
     .operation = kOperationWrite,
     .transactions = kWriteMemberTransactions,
     .response_codes = kWriteMemberCodes},
    {.name = "read_member_of_array_2",
     .number = 176,
     .operation = kOperationRead,
     .transactions = kReadMember2Transactions,
     .response_codes = kReadMemberCodes},
    {.name = "write_member_of_array_2",
     .number = 177,
     .operation = kOperationWrite,
     .transactions = kWriteMember2Transactions,
     .response_codes = kWriteMemberCodes},
};

}  // namespace

// Returns the 17 records in their kRecords order, which is the registration order that
// CommandTable indexes by name. Numbers 38, 174 and 175 come from command_numbers.h, so that
// method bodies sending them by number stay in step; 176 and 177 are written out here.
std::span<const CommandRecord> Commands() {
  return kRecords;
}

}  // namespace hart
