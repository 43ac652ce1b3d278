#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// A value as the host passes it: a variable's current value, a range limit, a scaling factor,
// an index value. Booleans are kept as bool here; the platform boundary turns them into the
// host's 16-bit form (true -1).
class Variant {
 public:
  enum class Type : std::uint8_t { Empty, Byte, Integer, Long, Single, Double, Boolean, Text };

  Variant() = default;

  static Variant Byte(std::uint8_t v) { return Variant(v); }
  static Variant Integer(std::int16_t v) { return Variant(v); }
  static Variant Long(std::int32_t v) { return Variant(v); }
  static Variant Single(float v) { return Variant(v); }
  static Variant Double(double v) { return Variant(v); }
  static Variant Boolean(bool v) { return Variant(v); }
  static Variant Text(std::string v) { return Variant(std::move(v)); }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsEmpty() const { return type() == Type::Empty; }
  // Byte, integer, long, single, double and boolean.
  bool IsNumeric() const;

  // Exact accessors: only valid for a value of that type.
  std::uint8_t AsByte() const { return std::get<std::uint8_t>(value_); }
  std::int16_t AsInteger() const { return std::get<std::int16_t>(value_); }
  std::int32_t AsLong() const { return std::get<std::int32_t>(value_); }
  float AsSingle() const { return std::get<float>(value_); }
  double AsDouble() const { return std::get<double>(value_); }
  bool AsBoolean() const { return std::get<bool>(value_); }
  const std::string& AsText() const { return std::get<std::string>(value_); }

  // The numeric view used by every comparison of a current value with a constant: an empty value
  // counts as 0, a boolean as -1 or 0, a text as the number it spells (0 when it spells none).
  double ToNumber() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  template <typename T>
  explicit Variant(T v) : value_(std::move(v)) {}

  // The alternatives are in the order of Type.
  std::variant<std::monostate, std::uint8_t, std::int16_t, std::int32_t, float, double, bool,
               std::string>
      value_;
};

// The name of a variant type, for messages and the journal ("Empty", "Byte", ...).
std::string_view TypeName(Variant::Type type);

}  // namespace host
