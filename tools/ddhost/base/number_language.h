#pragma once

// How each language writes a number: English and Japanese (romanised, written as English writes
// numbers) with a decimal point, German, French and Italian with a decimal comma. Numbers are
// read and written without grouping marks, so that "1,000" is never taken for 1000 or for 1.

#include <optional>
#include <string>
#include <string_view>

#include "tools/ddhost/base/language.h"

namespace ddhost {

char DecimalMark(Language language);

// The number `text` stands for as `language` writes numbers: an optional sign, digits with at
// most one decimal mark, an optional exponent ("1.5e3"), blanks around it. Nothing, and why in
// `problem`, for any other text.
std::optional<double> ReadNumber(std::string_view text, Language language, std::string& problem);

// `text`, a number as C writes it ("12.5", "1.04E+06"), with the decimal mark of `language`.
std::string InDecimalMark(std::string text, Language language);

}  // namespace ddhost
