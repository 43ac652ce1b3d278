#pragma once

// The parts of a device URL that every kind of link shares: the settings after '?' as
// KEY=VALUE pairs joined by '&', and whole-number settings within their range.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace links {

// Splits `query` (what follows '?'); a pair without '=' has an empty value.
std::vector<std::pair<std::string, std::string>> UrlSettings(std::string_view query);

// The number `text` spells, from `low` to `high`. Throws std::invalid_argument naming `what`
// and the range.
std::uint32_t WholeNumberSetting(std::string_view text, std::uint32_t low, std::uint32_t high,
                                 const std::string& what);

}  // namespace links
