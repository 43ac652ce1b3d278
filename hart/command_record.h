#pragma once

#include <span>
#include <string_view>

#include "host/command.h"

namespace hart {

struct CommandRecord {
  std::string_view name;
};

// The 17 commands in registration order.
std::span<const CommandRecord> Commands();

// Fills `command` from its record.
void ComputeCommand(const CommandRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                    host::Command& command);

}  // namespace hart
