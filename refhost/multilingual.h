#pragma once

// Choosing what to show from a multilingual text: an optional untagged default followed by parts
// that each begin with a tag "|xx|" (a two-letter lower-case language code between bars).

#include <string_view>

namespace refhost {

inline constexpr std::string_view kDefaultLanguage = "en";

// The part of `text` for `language` (a two-letter code, any case; anything else means
// English). The untagged default counts as English. A language the text lacks, or whose part is
// empty, falls back to the untagged default, then to the English part, then to the first part
// that holds anything; a text without any such part gives "". A text without tags is its own
// default.
std::string_view SelectLanguage(std::string_view text, std::string_view language);

}  // namespace refhost
