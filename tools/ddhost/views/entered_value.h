#pragma once

// What a person may enter for a variable, as the host checks it before anything is sent: a
// number as the language writes it, whole where the variable takes whole numbers only; a text of
// at most its size in characters, in packed ASCII only the characters it carries. Nothing entered
// is changed silently: what does not fit is refused and the reason says why.

#include <optional>
#include <string>
#include <string_view>

#include "refhost/variable_objects.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

struct NumberRange {
  std::optional<double> min;
  std::optional<double> max;
};

// A whole-number type, or a float whose edit format (else its display format) shows no fraction
// ("2.0f"): a fraction would be rounded away.
bool TakesWholeNumbers(const refhost::RefVariableType& type);

// The range the variable takes: its type's limits, narrowed to what its size can carry.
NumberRange RangeOf(const refhost::RefVariableType& type);

// "from 0 to 15": the bounds as the variable shows numbers (its display format, the language's
// decimal mark); "from 0.5", "to 15" where one is open; empty where both are.
std::string RangeText(const refhost::RefVariableType& type, Language language);

// What the input of the variable says beside it: its range, or the characters a text takes.
std::string InputHint(const refhost::RefVariableType& type, Language language);

// Why `number` does not fit the variable; empty when it does. With `whole_range` the range is
// checked too (a method's prompt, which states it); otherwise only what the variable can carry at
// all (an edit leaves the rest of its range to the device, whose refusal says why).
std::string NumberProblem(const refhost::RefVariableType& type, double number, Language language,
                          bool whole_range);

// Why `text` does not fit a text variable: too many characters (counted as characters, not
// bytes), or a character that packed ASCII cannot carry, named. Empty when it fits.
std::string TextProblem(const refhost::RefVariableType& type, std::string_view text);

// An entry for a method's prompt for `variable`: read as `language` writes numbers, whole and
// within the stated range where the variable says so. The entry as the method's host reads it
// ("12.5"), or nothing with the reason in `problem`.
std::optional<std::string> ReadPromptEntry(const refhost::RefVariable& variable,
                                           std::string_view entry, const host::Variant& current,
                                           Language language, std::string& problem);

}  // namespace ddhost
