#pragma once

// What the device refuses, and the response code that says so for a command.

#include <cstdint>

#include "tools/simdevice/command_fields.h"

namespace device {

enum class Refusal {
  UnknownParameter,
  TooHigh,
  TooLow,
  NotSelectable,
  WriteProtected,
  TooFewBytes,
  Failed
};

// The first of the refusal's codes that the command lists; the field device specific error when
// it lists none.
std::int32_t RefusalCode(const CommandDefinition& command, Refusal refusal);

}  // namespace device
