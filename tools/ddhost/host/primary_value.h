#pragma once

// The value a plant's overview shows of each device, from whichever reply brought it: a reply to
// command 1 (the primary variable), 3 (the loop current and the dynamic variables: the primary
// one first) or 9 (device variables with their status: the first slot), or command 2 (the loop
// current and the percent of range: the percent). A device in burst mode sends one of these on
// its own; a host that polls asks for command 3.

#include <cstdint>
#include <optional>
#include <span>

namespace ddhost {

struct PrimaryValue {
  std::uint8_t unit = 0;  // a HART unit code
  float value = 0;
};

// The value in the data of a reply (response code and device status first) to `command`;
// nothing for another command, a refusal, or data too short.
std::optional<PrimaryValue> PrimaryValueOf(std::uint8_t command,
                                           std::span<const std::uint8_t> reply_data);

}  // namespace ddhost
