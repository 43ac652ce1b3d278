#pragma once

// Choosing the part of a multilingual text to show: an optional untagged default text followed
// by parts tagged "|en|", "|de|", "|fr|", "|it|" or "|kt|", in any order.

#include <optional>
#include <string>
#include <string_view>

namespace ddhost {

enum class Language { English, German, French, Italian, Japanese };

// "en", "de", "fr", "it", "kt"; nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view code);

// The part in `language`; else the English part (the untagged default counts as English); else
// the first part there is. The Japanese part's marks around runs kept as written (".b.", ".e.")
// are dropped.
std::string InLanguage(std::string_view text, Language language);

}  // namespace ddhost
