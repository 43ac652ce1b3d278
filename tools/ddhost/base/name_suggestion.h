#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ddhost {

// The candidate closest to `name` by edit distance (ignoring case), if one is close enough to
// be what was meant.
std::optional<std::string> ClosestName(std::string_view name,
                                       std::span<const std::string> candidates);

// " (did you mean \"X\"?)" or nothing.
std::string SuggestionSuffix(std::string_view name, std::span<const std::string> candidates);

}  // namespace ddhost
