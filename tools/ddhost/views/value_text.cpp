/*
 * Turns variable values into the text a person sees. PlainValue formats a variant by its kind.
 * ShownNumber applies the type's scaling factor, display format and the language's decimal mark.
 * ShowValueWithUnit adds enumeration and bit names and the constant unit, and ShowValue joins the
 * two. NumberAsEntered makes a single-precision value reach a display format as its shortest
 * decimal, so formats never show digits the float only gained by widening.
 */
#include "tools/ddhost/views/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

using host::TypeCode;

bool Is(const refhost::RefVariableType& type, TypeCode code) {
  return type.type_code == static_cast<std::int32_t>(code);
}

bool WholeNumberConversion(std::string_view format) {
  return !format.empty() && std::string_view("duxX").find(format.back()) != std::string_view::npos;
}

// Only spaces are trimmed, the padding a printf width adds; an all-space text becomes empty.
std::string Trim(std::string text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  const auto end = text.find_last_not_of(' ');
  return text.substr(start, end - start + 1);
}

// The number a value stands for as a person entered it: a single-precision value as its shortest
// decimal form (1523.4), not the double it widens to (1523.4000244140625), so that a display
// format shows no digits the value never had.
double NumberAsEntered(const host::Variant& value) {
  // Other kinds, and an infinite or NaN single, go through ToNumber unchanged.
  if (value.type() != host::Variant::Type::Single || !std::isfinite(value.AsSingle())) {
    return value.ToNumber();
  }
  const std::string text = FormatSingle(value.AsSingle());
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // If the shortest text fails to parse, the widened value is used instead.
  return result.ec == std::errc() ? number : value.ToNumber();
}

}  // namespace

std::string PlainValue(const host::Variant& value) {
  switch (value.type()) {
    case host::Variant::Type::Empty:
      return "(no value)";
    case host::Variant::Type::Text:
      // A text may come from a device or a file: shown escaped and cut.
      return Printable(value.AsText());
    case host::Variant::Type::Single:
      return FormatSingle(value.AsSingle());
    case host::Variant::Type::Boolean:
      return value.AsBoolean() ? "true" : "false";
    default:
      return FormatNumber(value.ToNumber());
  }
}

std::string ApplyDisplayFormat(std::string_view format, double value) {
  std::string_view conversion_text = format;
  if (conversion_text.starts_with('%')) conversion_text.remove_prefix(1);
  // Digits, at most one point, then one conversion letter: nothing else reaches printf.
  bool plain = !conversion_text.empty() && conversion_text.size() <= 8;
  bool point = false;
  for (std::size_t i = 0; plain && i + 1 < conversion_text.size(); ++i) {
    if (conversion_text[i] == '.') {
      plain = !point;
      point = true;
    } else {
      plain = conversion_text[i] >= '0' && conversion_text[i] <= '9';
    }
  }
  const char conversion = plain ? conversion_text.back() : 'G';
  // Only a plain format with an unknown letter gets here, such as "5.2s"; the retry with "%G" is
  // plain and ends the recursion.
  if (std::string_view("feEgGduxX").find(conversion) == std::string_view::npos) {
    return ApplyDisplayFormat("%G", value);
  }
  const std::string printf_format = "%" + std::string(plain ? conversion_text : "G");
  char buffer[128];
  if (conversion == 'd' || conversion == 'u' || conversion == 'x' || conversion == 'X') {
    // Values that do not fit a long long, or are not finite, cannot be cast and are shown
    // unformatted.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return FormatNumber(value);
    const auto whole = static_cast<long long>(value);
    std::string integral = printf_format;
    // "ll" goes before the letter, so "%5d" becomes "%5lld" to match the long long argument.
    integral.insert(integral.size() - 1, "ll");
    std::snprintf(buffer, sizeof buffer, integral.c_str(), whole);
  } else {
    std::snprintf(buffer, sizeof buffer, printf_format.c_str(), value);
  }
  return Trim(buffer);
}

double ShownScale(const refhost::RefVariableType& type) {
  if (!type.scaling_factor || !type.scaling_factor->IsNumeric()) return 1;
  const double factor = type.scaling_factor->ToNumber();
  // A zero or non-finite factor counts as 1, so the value shows unscaled and the division in the
  // entry checks never divides by zero.
  return std::isfinite(factor) && factor != 0 ? factor : 1;
}

std::string ShownNumber(const refhost::RefVariableType& type, const host::Variant& value,
                        Language language) {
  const double scale = ShownScale(type);
  const double number = NumberAsEntered(value) * scale;
  // With a scale of 1, PlainValue keeps a single's shortest form; a scaled value is formatted from
  // the product.
  std::string shown = scale == 1 ? PlainValue(value) : FormatNumber(number);
  // A whole-number variable keeps its digits under a floating-point format such as the default
  // "%G", which would show 1040000 as 1.04E+06.
  const bool whole =
      Is(type, TypeCode::Integer) || Is(type, TypeCode::Unsigned) || Is(type, TypeCode::Index);
  // An integer, unsigned or index type ignores a floating-point display format: 1040000 under "%G"
  // stays 1040000.
  if (type.display_format && (!whole || WholeNumberConversion(*type.display_format))) {
    shown = ApplyDisplayFormat(*type.display_format, number);
  }
  return InDecimalMark(std::move(shown), language);
}

ValueWithUnit ShowValueWithUnit(const refhost::RefVariable& variable, Language language) {
  const host::Variant& value = variable.value;
  if (value.IsEmpty()) return {"(no value)", ""};
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable.type_record.get());
  ValueWithUnit shown{PlainValue(value), ""};
  if (type != nullptr && value.IsNumeric()) {
    const double number = NumberAsEntered(value);
    if (Is(*type, TypeCode::Enumerated)) {
      shown.value = FormatNumber(number) + " (unknown entry)";
      for (const auto& [entry_value, entry] : type->entries) {
        const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
        // Every entry is checked, so if two share a value the last one names it; with none,
        // "(unknown entry)" stays.
        if (entry_value == number && ours != nullptr) {
          shown.value = InLanguage(ours->description.value_or(""), language);
        }
      }
      return shown;
    }
    if (Is(*type, TypeCode::BitEnumerated)) {
      const auto bits = static_cast<std::int64_t>(number);
      std::string set;
      std::int64_t named = 0;
      // Names follow the type's order of bits; bits set in the value but without a named entry are
      // gathered below.
      for (const auto& [bit, entry] : type->bits) {
        const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
        if ((bits & bit) == 0 || ours == nullptr) continue;
        named |= bit;
        if (!set.empty()) set += ", ";
        set += InLanguage(ours->description.value_or(""), language);
      }
      if (bits == 0) return {"0 (none set)", ""};
      // Example: value 13 (8, 4 and 1) with names only for 1 and 4 gives "13 (one name, the other,
      // bits 8)".
      if ((bits & ~named) != 0) {
        if (!set.empty()) set += ", ";
        set += "bits " + std::to_string(bits & ~named);
      }
      // Enumerations and bit enumerations return before the unit is added, so they never carry
      // one.
      return {std::to_string(bits) + " (" + set + ")", ""};
    }
    shown.value = ShownNumber(*type, value, language);
  }
  // The constant unit is trimmed, so a unit of spaces alone shows none.
  if (variable.constant_unit) shown.unit = Trim(InLanguage(*variable.constant_unit, language));
  return shown;
}

std::string ShowValue(const refhost::RefVariable& variable, Language language) {
  ValueWithUnit shown = ShowValueWithUnit(variable, language);
  // Without a unit, no trailing space is added.
  if (shown.unit.empty()) return std::move(shown.value);
  return shown.value + " " + shown.unit;
}

std::string DescribeType(const refhost::RefVariableType& type) {
  if (!type.type_code) return "no type";
  const std::int32_t size = type.size.value_or(0);
  const auto bytes = [&](std::string name) {
    return name + ", " + std::to_string(size) + (size == 1 ? " byte" : " bytes");
  };
  const auto characters = [&](std::string name) {
    return name + ", " + std::to_string(size) + (size == 1 ? " character" : " characters");
  };
  // Float and date ignore the size; an unknown code falls through to "type N".
  switch (static_cast<TypeCode>(*type.type_code)) {
    case TypeCode::Float:
      return "float";
    case TypeCode::Integer:
      return bytes("integer");
    case TypeCode::Unsigned:
      return bytes("unsigned");
    case TypeCode::Enumerated:
      return bytes("enumerated");
    case TypeCode::BitEnumerated:
      return bytes("bit-enumerated");
    case TypeCode::Index:
      return bytes("index");
    case TypeCode::Ascii:
      return characters("ASCII");
    case TypeCode::PackedAscii:
      return characters("packed ASCII");
    case TypeCode::Date:
      return "date";
  }
  return "type " + std::to_string(*type.type_code);
}

}  // namespace ddhost
