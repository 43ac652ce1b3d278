#pragma once

// Whole numbers as options give them, each within the range that makes sense for its option: a
// value outside it is refused with the range, never wrapped, clamped or taken as "off".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ddhost {

// The number `text` spells in decimal digits (a leading '-' allowed), if it lies from `low` to
// `high`; nothing for anything else.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t low,
                                             std::int64_t high);

// Why `text` was refused: `expected a whole number from LOW to HIGH, not "TEXT"`.
std::string ExpectedWholeNumber(std::string_view text, std::int64_t low, std::int64_t high);

}  // namespace ddhost
