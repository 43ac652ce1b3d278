/*
 * Implements the Variant helpers declared in the header: the numeric test, the numeric view that
 * comparisons use, and the type name used in messages.
 */
#include "host/variant.h"

#include <cerrno>
#include <cstdlib>

namespace host {

bool Variant::IsNumeric() const {
  switch (type()) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Boolean:
      return true;
    case Type::Empty:
    case Type::Text:
      return false;
  }
  // Reached only for a type value outside the enumerators.
  return false;
}

double Variant::ToNumber() const {
  switch (type()) {
    case Type::Empty:
      return 0.0;
    case Type::Byte:
      return AsByte();
    case Type::Integer:
      return AsInteger();
    case Type::Long:
      return AsLong();
    case Type::Single:
      return AsSingle();
    case Type::Double:
      return AsDouble();
    case Type::Boolean:
      // True maps to -1, matching the host's 16-bit boolean form.
      return AsBoolean() ? -1.0 : 0.0;
    case Type::Text: {
      const std::string& text = AsText();
      if (text.empty()) return 0.0;
      char* end = nullptr;
      errno = 0;
      const double number = std::strtod(text.c_str(), &end);
      // A text counts as a number only when strtod consumes all of it and stays in range: "12.5"
      // gives 12.5, while "12x" and "1e999" give 0.
      if (end == text.c_str() || *end != '\0' || errno == ERANGE) return 0.0;
      return number;
    }
  }
  return 0.0;
}

std::string_view TypeName(Variant::Type type) {
  switch (type) {
    case Variant::Type::Empty:
      return "Empty";
    case Variant::Type::Byte:
      return "Byte";
    case Variant::Type::Integer:
      return "Integer";
    case Variant::Type::Long:
      return "Long";
    case Variant::Type::Single:
      return "Single";
    case Variant::Type::Double:
      return "Double";
    case Variant::Type::Boolean:
      return "Boolean";
    case Variant::Type::Text:
      return "Text";
  }
  return "Unknown";
}

}  // namespace host
