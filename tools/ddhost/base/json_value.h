#pragma once

// A JSON value as ddhost prints it: objects keep their members in the order they were added,
// numbers print in the shortest form that reads back as the same number.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ddhost {

class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  // A number with the precision it was held in: a single prints in the shortest form that reads
  // back as the same single, a double as the same double.
  struct Number {
    double value = 0;
    bool single = false;
  };

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  Json(int value) : value_(static_cast<std::int64_t>(value)) {}
  Json(std::int64_t value) : value_(value) {}
  Json(double value) : value_(Number{value, false}) {}
  Json(Number value) : value_(value) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(Array value) : value_(std::move(value)) {}
  Json(Object value) : value_(std::move(value)) {}

  static Json Single(float value) { return Json(Number{value, true}); }
  static Json MakeArray() { return Json(Array{}); }
  static Json MakeObject() { return Json(Object{}); }

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsScalar() const { return !IsArray() && !IsObject(); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Object>(value_); }

  // Appends to an array or an object (which must be one).
  Json& Push(Json value);
  Json& Add(std::string key, Json value);

  const Array& AsArray() const { return std::get<Array>(value_); }
  const Object& AsObject() const { return std::get<Object>(value_); }

  // Two-space indentation; an array or object of scalars only that fits the line prints on one.
  std::string Dump() const;
  // One line, as the method trace prints its entries.
  std::string DumpCompact() const;

 private:
  void Write(std::string& out, int indent, bool compact) const;
  std::variant<std::monostate, bool, std::int64_t, Number, std::string, Array, Object> value_;
};

// The shortest text that reads back as the same number; "null" for NaN and the infinities,
// which JSON cannot spell.
std::string FormatNumber(double value);
std::string FormatSingle(float value);

// `text` as a quoted JSON string.
std::string QuoteJson(std::string_view text);

}  // namespace ddhost
