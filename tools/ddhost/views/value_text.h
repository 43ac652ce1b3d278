#pragma once

// A variable's value as a person reads it: through its type (enumeration text, bits, display
// format) with its unit, in one language.

#include <string>

#include "host/variant.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/language.h"

namespace ddhost {

// What stands for a value that the host could not read from the device.
inline constexpr std::string_view kNotRead = "(not read)";

// The value alone: numbers in shortest form, texts as Printable shows them, "(no value)" when
// empty.
std::string PlainValue(const host::Variant& value);

// `value` printed with a display format as the component gives it ("7.6f", "8u", "%G"); a
// format that is not a single plain conversion falls back to "%G".
std::string ApplyDisplayFormat(std::string_view format, double value);

// The factor a value of `type` is shown by: the stored value times it is the value a person reads
// and enters (a counter held in seconds shows in hours); 1 unless the type gives another.
double ShownScale(const refhost::RefVariableType& type);

// A number as a variable of `type` shows it: times its scale, through its display format, as
// entered (a 4-byte float without the digits of its widening), with the decimal mark of
// `language`.
std::string ShownNumber(const refhost::RefVariableType& type, const host::Variant& value,
                        Language language);

// The variable's current value through its type, and its unit apart (empty where it has none):
// for a table that gives units a column of their own.
struct ValueWithUnit {
  std::string value;
  std::string unit;
};
ValueWithUnit ShowValueWithUnit(const refhost::RefVariable& variable, Language language);

// The same on one line: the value, a blank and its unit where it has one.
std::string ShowValue(const refhost::RefVariable& variable, Language language);

// The type's name and size ("enumerated, 1 byte", "float", "packed ASCII, 8 characters").
std::string DescribeType(const refhost::RefVariableType& type);

}  // namespace ddhost
