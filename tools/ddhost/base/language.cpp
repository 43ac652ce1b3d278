/*
 * Converts between languages and their codes, and picks a language's part of a multilingual text,
 * dropping run marks from the Japanese part.
 */
#include "tools/ddhost/base/language.h"

#include <array>

#include "refhost/multilingual.h"

namespace ddhost {
namespace {

std::string DropMarks(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    // Each ".b." and ".e." is removed wherever it occurs: "x.b.y.e." becomes "xy".
    if (rest.starts_with(".b.") || rest.starts_with(".e.")) {
      at += 3;
    } else {
      out.push_back(text[at++]);
    }
  }
  return out;
}

}  // namespace

std::string_view CodeOf(Language language) {
  // The array is indexed by the enum's value, so the codes must stay in the enum's order.
  static constexpr std::array<std::string_view, kLanguages.size()> kCodes = {"en", "de", "fr", "it",
                                                                             "kt"};
  return kCodes[static_cast<std::size_t>(language)];
}

std::optional<Language> ParseLanguage(std::string_view code) {
  for (Language language : kLanguages) {
    // Matching is exact and case-sensitive, so "EN" gives nothing.
    if (code == CodeOf(language)) return language;
  }
  return std::nullopt;
}

std::string InLanguage(std::string_view text, Language language) {
  const std::string_view chosen = refhost::SelectLanguage(text, CodeOf(language));
  if (language == Language::Japanese) return DropMarks(chosen);
  return std::string(chosen);
}

}  // namespace ddhost
