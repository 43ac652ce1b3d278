#pragma once

// The parts of a device URL that every kind of link shares: the scheme, the link's location
// before '?', the settings after it as KEY=VALUE pairs joined by '&', and whole-number settings
// within their range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace links {

struct UrlParts {
  std::string_view location;  // what the link opens: a port's path, a host and port
  std::string_view query;     // what follows '?', empty without one
};

// What follows `scheme` in `url`, split at the first '?'; nothing when `url` does not begin with
// `scheme`. The parts are views into `url`.
std::optional<UrlParts> SplitUrl(std::string_view url, std::string_view scheme);

// Splits `query` (what follows '?'); a pair without '=' has an empty value.
std::vector<std::pair<std::string, std::string>> UrlSettings(std::string_view query);

// The number `text` spells, from `low` to `high`. Throws std::invalid_argument naming `what`
// and the range.
std::uint32_t WholeNumberSetting(std::string_view text, std::uint32_t low, std::uint32_t high,
                                 const std::string& what);

}  // namespace links
