/*
 * Maps each language to its word table and looks a word up in it, falling back to English.
 */
#include "tools/ddhost/base/host_words.h"

#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost {

std::span<const WordText> WordTable(Language language) {
  switch (language) {
    case Language::German:
      return words::kGerman;
    case Language::French:
      return words::kFrench;
    case Language::Italian:
      return words::kItalian;
    case Language::Japanese:
      return words::kJapanese;
    case Language::English:
      break;
  }
  return words::kEnglish;
}

std::string_view WordIn(Language language, Word word) {
  for (const std::span<const WordText> table :
       {WordTable(language), WordTable(Language::English)}) {
    for (const WordText& entry : table) {
      // An empty text counts as missing, so the English table is tried next; if neither has the
      // word, the result is empty.
      if (entry.word == word && !entry.text.empty()) return entry.text;
    }
  }
  return {};
}

}  // namespace ddhost
