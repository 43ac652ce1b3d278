// The host's words: every language's table names every word once, and the menu shows its marks
// in the language asked for.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "support/ddhost_call.h"
#include "tools/ddhost/base/host_words.h"

namespace {

using ddhost::Language;
using ddhost::Word;

TEST(HostWords, EveryLanguageNamesEveryWordOnce) {
  for (const Language language : ddhost::kLanguages) {
    std::array<int, ddhost::kWordCount> seen{};
    std::set<std::string_view> texts;
    for (const ddhost::WordText& entry : ddhost::WordTable(language)) {
      ++seen[static_cast<std::size_t>(entry.word)];
      EXPECT_FALSE(entry.text.empty()) << ddhost::CodeOf(language);
      // Two words of one language with one text would leave the reader guessing.
      EXPECT_TRUE(texts.insert(entry.text).second)
          << ddhost::CodeOf(language) << ": " << entry.text;
    }
    for (std::size_t word = 0; word < ddhost::kWordCount; ++word) {
      EXPECT_EQ(seen[word], 1) << ddhost::CodeOf(language) << ": word " << word;
    }
  }
}

TEST(HostWords, TheMenuMarksEntriesInTheLanguageAskedFor) {
  struct Case {
    const char* language;
    const char* mark;
  };
  const Case cases[] = {{"en", "[read-only]"},
                        {"de", "[schreibgeschützt]"},
                        {"fr", "[lecture seule]"},
                        {"it", "[sola lettura]"},
                        {"kt", "[yomitori sennyou]"}};
  for (const Case& c : cases) {
    const auto menu = testing_support::CallDdhost({"menu", "--lang", c.language});
    EXPECT_EQ(menu.code, 0) << menu.err;
    EXPECT_NE(menu.out.find(c.mark), std::string::npos) << c.language;
    if (std::string(c.language) != "en") {
      EXPECT_EQ(menu.out.find("[read-only]"), std::string::npos) << c.language;
    }
  }
}

}  // namespace
