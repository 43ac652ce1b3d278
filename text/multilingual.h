#pragma once

// Every text handed to the host is one multilingual string: an optional untagged default text
// followed by language parts, each starting with its tag. The component keeps its texts whole,
// as constants; a text stored in several pieces is written as adjacent literals, which the
// compiler joins in reading order. Choosing the part to show is the host's job.

#include <string_view>

namespace text {

inline constexpr std::string_view kEnglish = "|en|";
inline constexpr std::string_view kGerman = "|de|";
inline constexpr std::string_view kFrench = "|fr|";
inline constexpr std::string_view kItalian = "|it|";
inline constexpr std::string_view kJapanese = "|kt|";

}  // namespace text
