#pragma once

// Short forms of the type records that most parameters share, so that a record reads like the
// parameter's description: Number("7.6f", 0, 100), Enumeration(1, kOffOn), AsciiText(16).

#include <cstdint>
#include <span>
#include <string_view>

#include "variables/variable_record.h"

namespace variables::catalogue {

// A floating-point number with one format for display and edit, and its range.
constexpr TypeSpec Number(std::string_view format, double min, double max) {
  return TypeSpec{.code = host::TypeCode::Float,
                  .display_format = format,
                  .edit_format = format,
                  .min = min,
                  .max = max};
}

// The same with a scaling factor other than 1.
constexpr TypeSpec Number(std::string_view format, double min, double max, double scaling_factor) {
  TypeSpec type = Number(format, min, max);
  type.scaling_factor = scaling_factor;
  return type;
}

// A one-byte enumeration: its EnumLimit and its entries in the order they are added.
constexpr TypeSpec Enumeration(std::int32_t limit, std::span<const EnumEntry> entries) {
  return TypeSpec{
      .code = host::TypeCode::Enumerated, .size = 1, .limit = limit, .entries = entries};
}

// An ASCII string of the given number of characters.
constexpr TypeSpec AsciiText(std::int16_t characters) {
  return TypeSpec{.code = host::TypeCode::Ascii, .size = characters};
}

}  // namespace variables::catalogue
