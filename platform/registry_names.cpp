/*
 * Orders registry names without regard to ASCII letter case, and tells which key paths and value
 * names are well formed.
 */
#include <algorithm>

#include "platform/registry.h"

namespace platform {
namespace {

char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// Both sides are folded, so "CLSID" and "clsid" are neither less than the other; a prefix sorts
// first, and other bytes compare unsigned.
bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
  });
}

// Every part between separators must be non-empty, so a leading, trailing or doubled backslash
// fails, as does any control character.
bool IsValidKeyPath(std::string_view key) {
  if (key.empty() || key.front() == '\\' || key.back() == '\\') return false;
  if (key.find("\\\\") != std::string_view::npos) return false;
  return std::none_of(key.begin(), key.end(), IsControl);
}

bool IsValidValueName(std::string_view name) {
  return std::none_of(name.begin(), name.end(), IsControl);
}

}  // namespace platform
