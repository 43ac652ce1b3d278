#pragma once

// The optional I/O blocks whose presence some bodies test: an entry of the device's hardware
// block table holds the block's code when the block is fitted.

#include <cstdint>
#include <string_view>

#include "host/method.h"

namespace methods {

struct HardwareBlock {
  std::string_view entry;
  std::int16_t code;
};

inline constexpr HardwareBlock kPulseFrequencyOutputBlock = {.entry = "HWBLOCKTABLEENTRY2",
                                                             .code = 68};
inline constexpr HardwareBlock kRelayOutputBlock = {.entry = "HWBLOCKTABLEENTRY3", .code = 72};

// Reads the entry afresh through the builtins.
inline bool Fitted(host::MethodBuiltins& builtins, const HardwareBlock& block) {
  return builtins.GetIntegerValue(block.entry) == block.code;
}

}  // namespace methods
