#pragma once

// The languages ddhost shows texts in, and the part of a multilingual text to show.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ddhost {

enum class Language { English, German, French, Italian, Japanese };

// Every language, in the order of the device's texts.
inline constexpr std::array<Language, 5> kLanguages = {
    Language::English, Language::German, Language::French, Language::Italian, Language::Japanese};

// Its code: "en", "de", "fr", "it", "kt"; nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view code);
std::string_view CodeOf(Language language);

// The part in `language`, chosen as our host chooses it for methods (refhost::SelectLanguage).
// In Japanese the marks around runs kept as written (".b.", ".e.") are dropped.
std::string InLanguage(std::string_view text, Language language);

}  // namespace ddhost
