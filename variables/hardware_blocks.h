#pragma once

// The device's optional I/O blocks. Each has an entry in the device's hardware block table,
// which holds the block's code when the block is fitted; an entry the device has not yet
// identified holds kUnidentifiedBlock.

#include <cstdint>
#include <string_view>

#include "variables/condition.h"

namespace variables {

struct HardwareBlock {
  std::string_view entry;
  std::int16_t code;
};

inline constexpr HardwareBlock kPulseFrequencyOutputBlock{.entry = "HWBLOCKTABLEENTRY2",
                                                          .code = 68};
inline constexpr HardwareBlock kRelayOutputBlock{.entry = "HWBLOCKTABLEENTRY3", .code = 72};
inline constexpr HardwareBlock kStatusInputBlock{.entry = "HWBLOCKTABLEENTRY4", .code = 76};
inline constexpr std::int16_t kUnidentifiedBlock = 255;

// The block is fitted: its entry holds its code.
constexpr Condition Fitted(const HardwareBlock& block) {
  return Eq(block.entry, block.code);
}
// The device has identified what its entry holds.
constexpr Condition Identified(const HardwareBlock& block) {
  return Ne(block.entry, kUnidentifiedBlock);
}

}  // namespace variables
