#pragma once

// A method body's reaction settings and what our host makes of them. The first pair
// (SetReaction, SetMaskedReaction) speaks of the response code of each send, the second pair
// (SetReaction2, SetMaskedReaction2) of the device status byte. A pair set to reaction 0 and
// masked reaction 0 over all eight bits asks the host to take no action on that byte: it reaches
// the body (through the status buffer of SendCommandWithStatus) and the run goes on. Any other
// setting, or none, leaves the host's own rule in force (MethodHostSettings).

#include <cstdint>
#include <optional>
#include <utility>

namespace refhost {

struct MethodReactions {
  // As last set by the body; unset until it sets them.
  std::optional<std::pair<std::int32_t, std::int32_t>> masked;   // SetMaskedReaction(mask, value)
  std::optional<std::int32_t> plain;                             // SetReaction(value)
  std::optional<std::pair<std::int32_t, std::int32_t>> masked2;  // SetMaskedReaction2(mask, value)
  std::optional<std::int32_t> plain2;                            // SetReaction2(value)

  // Whether the body takes every response code itself.
  bool TakesResponseCodes() const { return NoAction(plain, masked); }
  // Whether the body takes every device status itself.
  bool TakesDeviceStatus() const { return NoAction(plain2, masked2); }

 private:
  static constexpr std::int32_t kAllBits = 0xFF;

  static bool NoAction(const std::optional<std::int32_t>& reaction,
                       const std::optional<std::pair<std::int32_t, std::int32_t>>& masked) {
    return reaction == 0 && masked && (masked->first & kAllBits) == kAllBits && masked->second == 0;
  }
};

}  // namespace refhost
