#pragma once

// The optional I/O blocks whose presence some bodies test, read afresh through the builtins.

#include "host/method.h"
#include "variables/hardware_blocks.h"

namespace methods {

using variables::HardwareBlock;
using variables::kPulseFrequencyOutputBlock;
using variables::kRelayOutputBlock;

inline bool Fitted(host::MethodBuiltins& builtins, const HardwareBlock& block) {
  return builtins.GetIntegerValue(block.entry) == block.code;
}

}  // namespace methods
