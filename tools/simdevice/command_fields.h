#pragma once

// A command's definition as the component computed it, read as frame fields: which command has
// which number, the transactions it holds, and each data item with its variable's wire type.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/command_objects.h"
#include "refhost/model.h"
#include "tools/hartio/wire/field_codec.h"

namespace device {

struct ResponseCodeInfo {
  std::int32_t code = 0;
  std::int32_t type = 0;
  std::string description;
};

struct TransactionFields {
  std::int32_t number = 0;
  std::vector<wire::Field> request;
  std::vector<wire::Field> reply;
};

struct CommandDefinition {
  std::string name;
  std::int32_t number = 0;
  std::int32_t operation = 0;
  std::vector<TransactionFields> transactions;  // the ones the latest computation added
  std::vector<ResponseCodeInfo> response_codes;

  const TransactionFields* Transaction(std::int32_t number) const;
  const ResponseCodeInfo* ResponseCode(std::int32_t code) const;
};

// The name of the command with that number, computing every command once to learn the numbers.
std::optional<std::string> CommandName(refhost::Model& model, std::int32_t number);

// Computes the command afresh (with the variables' current values) and reads its definition.
CommandDefinition ReadCommand(refhost::Model& model, const std::string& name);

// The wire type of a variable as the component computed it; code -1 when it has none.
wire::WireType WireTypeOf(refhost::Model& model, const std::string& variable);

}  // namespace device
