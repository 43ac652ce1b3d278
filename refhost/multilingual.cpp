#include "refhost/multilingual.h"

#include <array>
#include <cstddef>
#include <vector>

namespace refhost {
namespace {

constexpr std::size_t kTagLength = 4;  // "|xx|"

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool IsTagAt(std::string_view text, std::size_t at) {
  return at + kTagLength <= text.size() && text[at] == '|' && IsLower(text[at + 1]) &&
         IsLower(text[at + 2]) && text[at + 3] == '|';
}

struct Part {
  std::string_view code;  // empty for the untagged default
  std::string_view content;
};

std::vector<Part> Split(std::string_view text) {
  std::vector<Part> parts;
  std::string_view code;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!IsTagAt(text, at)) continue;
    parts.push_back({code, text.substr(start, at - start)});
    code = text.substr(at + 1, 2);
    start = at + kTagLength;
    at += kTagLength - 1;
  }
  parts.push_back({code, text.substr(start)});
  return parts;
}

// The first non-empty part with that code ("" for the default).
const Part* Find(const std::vector<Part>& parts, std::string_view code) {
  for (const Part& part : parts) {
    if (part.code == code && !part.content.empty()) return &part;
  }
  return nullptr;
}

}  // namespace

std::string_view SelectLanguage(std::string_view text, std::string_view language) {
  std::array<char, 2> code{'e', 'n'};
  if (language.size() == 2) {
    for (std::size_t i = 0; i < 2; ++i) {
      const char c = language[i];
      code[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  const std::string_view wanted(code.data(), code.size());
  const std::vector<Part> parts = Split(text);
  for (const std::string_view candidate : {wanted, std::string_view(), kDefaultLanguage}) {
    if (const Part* part = Find(parts, candidate)) return part->content;
  }
  for (const Part& part : parts) {
    if (!part.content.empty()) return part.content;
  }
  return {};
}

}  // namespace refhost
