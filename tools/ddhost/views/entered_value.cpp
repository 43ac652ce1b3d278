/*
 * Checks what a person types for a variable before anything is sent, and builds the range and hint
 * texts shown beside an input. RangeOf merges the type's own min and max with the limits its wire
 * size can carry. RangeText and InputHint render those bounds through ShownNumber, so they read
 * like the variable's shown values. NumberProblem and TextProblem return a reason, empty when the
 * entry fits. ReadPromptEntry chooses between them by the kind of the current value and, on
 * success, returns the entry as the device keeps it, with the shown scale divided out.
 */
#include "tools/ddhost/views/entered_value.h"

#include <algorithm>
#include <cmath>

#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/wire/value_codec.h"

namespace ddhost {
namespace {

using host::TypeCode;

// An unset type_code compares unequal to every code, so a type with no code is none of them.
bool Is(const refhost::RefVariableType& type, TypeCode code) {
  return type.type_code == static_cast<std::int32_t>(code);
}

wire::WireType WireOf(const refhost::RefVariableType& type) {
  // An unset code becomes -1 and an unset size 0, so the wire helpers always get both fields.
  return {type.type_code.value_or(-1), type.size.value_or(0)};
}

// Ascii, PackedAscii, Date and any other code give false, so those types get no number checks or
// hints.
bool IsNumberType(const refhost::RefVariableType& type) {
  return Is(type, TypeCode::Float) || Is(type, TypeCode::Integer) || Is(type, TypeCode::Unsigned) ||
         Is(type, TypeCode::Index) || Is(type, TypeCode::Enumerated) ||
         Is(type, TypeCode::BitEnumerated);
}

// A conversion of a display or edit format that shows no fraction: "2.0f", "d", "u", "x".
bool ShowsNoFraction(std::string_view format) {
  if (format.starts_with('%')) format.remove_prefix(1);
  if (format.empty()) return false;
  const char conversion = format.back();
  if (std::string_view("duxX").find(conversion) != std::string_view::npos) return true;
  // Everything between the point and the conversion letter must be zeros: "2.0f" gives substr(2,
  // 1) = "0", so true; "2.1f" gives "1", so false; "f" has no point and so printf's default
  // precision, and gives false.
  const auto point = format.find('.');
  return conversion == 'f' && point != std::string_view::npos &&
         format.substr(point + 1, format.size() - point - 2).find_first_not_of('0') ==
             std::string_view::npos;
}

std::string Bound(const refhost::RefVariableType& type, double number, Language language) {
  // The bound as the variable shows a value: a float's bound as a float, as it was entered.
  const host::Variant value = Is(type, TypeCode::Float)
                                  ? host::Variant::Single(static_cast<float>(number))
                                  : host::Variant::Double(number);
  // A float bound goes in as a Single, so ShownNumber prints its shortest form (0.1, not
  // 0.10000000149011612).
  return ShownNumber(type, value, language);
}

// The number of characters of UTF-8 text; each sequence counts once.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Bytes of the form 10xxxxxx continue a sequence and are not counted: "é" is two bytes, C3 A9,
    // and counts once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

bool TakesWholeNumbers(const refhost::RefVariableType& type) {
  // Enumerations count as whole numbers whatever their size; a float counts only through its
  // format, below.
  if (wire::IsWholeNumberVariable(WireOf(type)) || Is(type, TypeCode::Enumerated) ||
      Is(type, TypeCode::BitEnumerated)) {
    return true;
  }
  if (!Is(type, TypeCode::Float)) return false;
  // An edit format, when present, decides alone; the display format is consulted only when there
  // is none.
  if (type.edit_format) return ShowsNoFraction(*type.edit_format);
  return type.display_format && ShowsNoFraction(*type.display_format);
}

NumberRange RangeOf(const refhost::RefVariableType& type) {
  NumberRange range;
  if (type.min_value && type.min_value->IsNumeric()) range.min = type.min_value->ToNumber();
  if (type.max_value && type.max_value->IsNumeric()) range.max = type.max_value->ToNumber();
  // The size's limits only narrow: a type minimum below the size's low limit is raised to it, and
  // an open bound becomes the limit.
  if (wire::IsWholeNumberVariable(WireOf(type)) && wire::WireSize(WireOf(type)) > 0) {
    const auto [low, high] = wire::WholeNumberLimits(WireOf(type));
    range.min = std::max(range.min.value_or(low), low);
    range.max = std::min(range.max.value_or(high), high);
  }
  return range;
}

std::string RangeText(const refhost::RefVariableType& type, Language language) {
  const NumberRange range = RangeOf(type);
  std::string text;
  if (range.min) text = "from " + Bound(type, *range.min, language);
  // Either bound may be open: only a max gives "to 15", and neither gives an empty text.
  if (range.max) text += (text.empty() ? "to " : " to ") + Bound(type, *range.max, language);
  return text;
}

std::string InputHint(const refhost::RefVariableType& type, Language language) {
  if (Is(type, TypeCode::Ascii) || Is(type, TypeCode::PackedAscii)) {
    const std::int32_t size = type.size.value_or(0);
    // A size that is unset or zero gives no hint rather than "at most 0 characters".
    return size > 0 ? "at most " + std::to_string(size) + " characters" : "";
  }
  // Enumerations are excluded here, and so are all non-number types other than the two ASCII kinds
  // handled above.
  if (Is(type, TypeCode::Enumerated) || Is(type, TypeCode::BitEnumerated) || !IsNumberType(type)) {
    return "";
  }
  std::string hint = RangeText(type, language);
  // Integer types get no "whole number" note; only a float whose format hides a fraction is told.
  if (TakesWholeNumbers(type) && Is(type, TypeCode::Float)) {
    hint += hint.empty() ? "a whole number" : ", a whole number";
  }
  return hint;
}

std::string NumberProblem(const refhost::RefVariableType& type, double entered, Language language,
                          bool whole_range) {
  // The message quotes the number as the person entered it, in the language's decimal mark.
  const std::string shown = InDecimalMark(FormatNumber(entered), language);
  // The checks are of the value the device keeps; the texts are of the value as shown.
  const double number = entered / ShownScale(type);
  // The check is made on the device value, so 250 with a factor of 100 on an integer type is
  // refused as 2.5.
  if (TakesWholeNumbers(type) && std::trunc(number) != number) {
    return shown + " is not a whole number, and this value takes whole numbers only";
  }
  // An edit checks only what the variable's size carries; the device checks the rest of the
  // range. Either way the range stated is the variable's own.
  NumberRange range = RangeOf(type);
  // Without whole_range, a float gets no range check at all, and a whole-number type only its
  // size's limits; RangeText still states the variable's full range.
  if (!whole_range) {
    range = {};
    if (wire::IsWholeNumberVariable(WireOf(type)) && wire::WireSize(WireOf(type)) > 0) {
      const auto [low, high] = wire::WholeNumberLimits(WireOf(type));
      range = {low, high};
    }
  }
  const bool outside = (range.min && number < *range.min) || (range.max && number > *range.max);
  if (outside) return shown + " is outside the range " + RangeText(type, language);
  return {};
}

std::string TextProblem(const refhost::RefVariableType& type, std::string_view text) {
  const bool packed = Is(type, TypeCode::PackedAscii);
  if (!packed && !Is(type, TypeCode::Ascii)) return {};
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // A lead byte near the end of the text can announce more bytes than remain; the length is
    // clamped so substr never reaches past the end.
    length = std::min(length, text.size() - i);
    const std::string_view character = text.substr(i, length);
    // Only single bytes can pass, so any multibyte UTF-8 character is refused and named whole;
    // plain ASCII takes 0x20 to 0x7E, and packed ASCII whatever wire::PackableCharacter accepts.
    const bool carried =
        length == 1 && (packed ? wire::PackableCharacter(text[i]) : lead >= 0x20 && lead <= 0x7E);
    if (!carried) {
      return "the character '" + std::string(character) + "' cannot be sent in " +
             (packed ? "packed ASCII (capitals, digits, blank and punctuation only)"
                     : "ASCII (printable ASCII characters only)");
    }
    i += length;
  }
  // The size is checked only after every character has passed, so a bad character is reported
  // before a length problem.
  const std::size_t characters = Characters(text);
  // A negative or unset size clamps to 0, which means no length limit.
  const auto size = static_cast<std::size_t>(std::max<std::int32_t>(type.size.value_or(0), 0));
  if (size > 0 && characters > size) {
    return std::to_string(characters) + " characters, at most " + std::to_string(size) + " fit";
  }
  return {};
}

std::optional<std::string> ReadPromptEntry(const refhost::RefVariable& variable,
                                           std::string_view entry, const host::Variant& current,
                                           Language language, std::string& problem) {
  // The type record may be of another kind; with a null type, text is accepted unchecked and a
  // number is returned as read.
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable.type_record.get());
  // The kind of the current value, not the type code, decides whether the entry is read as text or
  // as a number.
  if (current.type() == host::Variant::Type::Text) {
    if (type != nullptr) problem = TextProblem(*type, entry);
    if (!problem.empty()) return std::nullopt;
    return std::string(entry);
  }
  // On failure ReadNumber has `problem` to fill; nothing else is set here.
  const std::optional<double> number = ReadNumber(entry, language, problem);
  if (!number) return std::nullopt;
  if (type != nullptr && IsNumberType(*type)) {
    // A prompt states the variable's whole range, so whole_range is true here.
    problem = NumberProblem(*type, *number, language, true);
    if (!problem.empty()) return std::nullopt;
    // The scale is divided out: with a factor of 100, an entry of 250 returns "2.5".
    return FormatNumber(*number / ShownScale(*type));
  }
  return FormatNumber(*number);
}

}  // namespace ddhost
