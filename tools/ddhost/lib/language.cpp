#include "tools/ddhost/lib/language.h"

#include <array>
#include <vector>

namespace ddhost {
namespace {

struct Part {
  std::string_view code;  // empty: the untagged default
  std::string_view text;
};

bool IsTag(std::string_view text, std::size_t at) {
  if (at + 4 > text.size() || text[at] != '|' || text[at + 3] != '|') return false;
  const std::string_view code = text.substr(at + 1, 2);
  for (std::string_view known : {"en", "de", "fr", "it", "kt"}) {
    if (code == known) return true;
  }
  return false;
}

std::vector<Part> Split(std::string_view text) {
  std::vector<Part> parts;
  std::string_view code;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsTag(text, at)) {
      if (at > start || !code.empty()) parts.push_back({code, text.substr(start, at - start)});
      code = text.substr(at + 1, 2);
      at += 4;
      start = at;
    } else {
      ++at;
    }
  }
  if (at > start || !code.empty()) parts.push_back({code, text.substr(start)});
  return parts;
}

std::string_view CodeOf(Language language) {
  static constexpr std::array<std::string_view, 5> kCodes = {"en", "de", "fr", "it", "kt"};
  return kCodes[static_cast<std::size_t>(language)];
}

std::string DropMarks(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(".b.") || rest.starts_with(".e.")) {
      at += 3;
    } else {
      out.push_back(text[at++]);
    }
  }
  return out;
}

}  // namespace

std::optional<Language> ParseLanguage(std::string_view code) {
  for (Language language : {Language::English, Language::German, Language::French,
                            Language::Italian, Language::Japanese}) {
    if (code == CodeOf(language)) return language;
  }
  return std::nullopt;
}

std::string InLanguage(std::string_view text, Language language) {
  const std::vector<Part> parts = Split(text);
  if (parts.empty()) return std::string();
  const auto find = [&](std::string_view code) -> const Part* {
    for (const Part& part : parts) {
      if (part.code == code) return &part;
    }
    return nullptr;
  };
  const Part* chosen = find(CodeOf(language));
  if (chosen == nullptr) chosen = find("en");
  if (chosen == nullptr) chosen = find("");
  if (chosen == nullptr) chosen = &parts.front();
  if (chosen->code == "kt") return DropMarks(chosen->text);
  return std::string(chosen->text);
}

}  // namespace ddhost
