/*
 * Two-entry lists pairing values 0 and 1 with shared texts; inline constexpr gives each one
 * definition across every file that includes it.
 */
#pragma once

// Enumerations that parameters of several groups share.

#include "variables/catalogue/entry_texts.h"
#include "variables/variable_record.h"

namespace variables::catalogue {

inline constexpr EnumEntry kOffOn[] = {
    {0, texts::kOff},
    {1, texts::kOn},
};

inline constexpr EnumEntry kStandardOrSymmetry[] = {
    {0, texts::kStandard},
    {1, texts::kSymmetry},
};

inline constexpr EnumEntry kNoYes[] = {
    {0, texts::kNo},
    {1, texts::kYes},
};

}  // namespace variables::catalogue
