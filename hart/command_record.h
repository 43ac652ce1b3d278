#pragma once

// The record of one HART command: number, operation, transactions with their request and reply
// data items, and response codes, as constant data read by one engine (command_engine.cpp).

#include <cstdint>
#include <span>
#include <string_view>

#include "host/command.h"
#include "presentation/parameter_tables.h"
#include "presentation/resolution.h"

namespace hart {

// Where a data item's value comes from.
enum class Source : std::uint8_t {
  Variable,           // a fixed variable
  Constant,           // a constant
  ProcessValue,       // a member of an element of an item array, found at every computation
  IndexVariable,      // the index variable of the transaction's array member
  TransactionNumber,  // a constant equal to the transaction's number (the sub-index)
  MemberValue,        // the element of the transaction's array that the index variable selects
};

struct DataItemRecord {
  Source source = Source::Variable;
  std::string_view variable;
  std::int32_t constant = 0;
  std::int32_t mask = 0;  // 0: the whole value
  // The flags are set only where they hold.
  bool is_info = false;
  bool is_index = false;
  const presentation::ElementPath* path = nullptr;  // ProcessValue
};

constexpr DataItemRecord Item(std::string_view variable, std::int32_t mask = 0) {
  return {.variable = variable, .mask = mask};
}
// Travels in the frame without updating the variable's stored value.
constexpr DataItemRecord Info(std::string_view variable) {
  return {.variable = variable, .is_info = true};
}
constexpr DataItemRecord Constant(std::int32_t value) {
  return {.source = Source::Constant, .constant = value};
}
constexpr DataItemRecord ProcessValue(const presentation::ElementPath& path) {
  return {.source = Source::ProcessValue, .path = &path};
}
inline constexpr DataItemRecord kIndexVariable{
    .source = Source::IndexVariable, .is_info = true, .is_index = true};
inline constexpr DataItemRecord kTransactionNumber{.source = Source::TransactionNumber};
inline constexpr DataItemRecord kMemberValue{.source = Source::MemberValue};

// The device parameter that a transaction of an array-member command carries: the element of the
// table's array whose index is the current value of the table's index variable. The positions
// start the messages logged when the request's or the reply's value item finds no element.
struct ArrayMember {
  presentation::AddressTable table;
  std::string_view request_position;
  std::string_view reply_position;
};

struct TransactionRecord {
  std::int32_t number = 0;
  std::span<const DataItemRecord> request;  // in frame order
  std::span<const DataItemRecord> reply;
  ArrayMember member;  // array-member commands only
};

struct ResponseCodeRecord {
  std::int32_t code = 0;
  std::int32_t type = 0;
  std::string_view description;
};

struct CommandRecord {
  std::string_view name;
  std::int32_t number = 0;
  std::int32_t operation = host::kOperationRead;
  std::span<const TransactionRecord> transactions;
  std::span<const ResponseCodeRecord> response_codes;  // in the order they are added
};

// The 17 commands in registration order.
std::span<const CommandRecord> Commands();

// Fills `command` from its record: number and operation; each transaction, with new request and
// reply lists, added to the command's transaction list; a new response-code list.
void ComputeCommand(const CommandRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                    host::Command& command);

}  // namespace hart
