#pragma once

// The times of a HART line at 1200 baud, where a character is 11 bits (start bit, 8 data bits,
// odd parity, stop bit): 9.167 ms. The data-link layer counts its times in characters; here
// they are in microseconds once, for the link, the device side and the docs.

#include <chrono>
#include <cstddef>

namespace serial {

inline constexpr int kBaud = 1200;
inline constexpr int kBitsPerCharacter = 11;

// The time `characters` characters take on the line.
constexpr std::chrono::microseconds CharacterTimes(std::size_t characters) {
  return std::chrono::microseconds(static_cast<long long>(characters) * kBitsPerCharacter *
                                   1'000'000 / kBaud);
}

// The longest a device may take from the end of a request to the start of its reply (STO).
inline constexpr std::chrono::microseconds kSlaveTimeOut = CharacterTimes(28);
// How long a primary master waits for a reply before the link counts as quiet (RT1).
inline constexpr std::chrono::microseconds kPrimaryMasterQuietTime = CharacterTimes(33);

// The preambles a master sends before it knows what the device asks for, and the fewest that
// mark the start of a frame (two 0xFF and a delimiter).
inline constexpr std::size_t kDefaultPreambles = 5;
inline constexpr std::size_t kStartOfMessagePreambles = 2;

}  // namespace serial
