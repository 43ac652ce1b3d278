#pragma once

// One table of the host's words a language (host_words.h). Japanese is written as the device
// writes it: in Latin letters, in capitals where the device uses them, "nn" for the syllable n.

#include <span>

#include "tools/ddhost/base/host_words.h"

namespace ddhost::words {

extern const std::span<const WordText> kEnglish;
extern const std::span<const WordText> kGerman;
extern const std::span<const WordText> kFrench;
extern const std::span<const WordText> kItalian;
extern const std::span<const WordText> kJapanese;

}  // namespace ddhost::words
