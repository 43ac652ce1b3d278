#include "tools/ddhost/cli/option_values.h"

#include <charconv>

#include "tools/shown_text/shown_text.h"

namespace ddhost {

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t low,
                                             std::int64_t high) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::string ExpectedWholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
         ", not " + Quoted(text);
}

}  // namespace ddhost
