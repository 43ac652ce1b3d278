/*
 * Builds JSON values as a variant tree and prints them. Write walks the tree recursively and
 * prints each array or object either on one line or one member per indented line. Numbers go
 * through to_chars, strings through refhost's JSON quoting.
 */
#include "tools/ddhost/base/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "refhost/method_trace.h"

namespace ddhost {
namespace {

constexpr std::size_t kLineWidth = 100;

template <typename T>
std::string Shortest(T value) {
  // The float instantiation gives the shortest form for a float, so 0.1f prints as 0.1, not as the
  // digits of its double.
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void Indent(std::string& out, int indent) {
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent) * 2, ' ');
}

}  // namespace

std::string FormatNumber(double value) {
  return Shortest(value);
}

std::string FormatSingle(float value) {
  return Shortest(value);
}

std::string QuoteJson(std::string_view text) {
  std::string out;
  refhost::AppendJsonString(out, text);
  return out;
}

// std::get throws if this is not an array, and the returned reference lasts only until the next
// append, which may reallocate.
Json& Json::Push(Json value) {
  auto& array = std::get<Array>(value_);
  array.push_back(std::move(value));
  return array.back();
}

Json& Json::Add(std::string key, Json value) {
  auto& object = std::get<Object>(value_);
  // Duplicate keys are not checked; a repeated key prints twice, in the order it was added.
  object.emplace_back(std::move(key), std::move(value));
  return object.back().second;
}

std::string Json::Dump() const {
  std::string out;
  Write(out, 0, false);
  out.push_back('\n');
  return out;
}

std::string Json::DumpCompact() const {
  std::string out;
  Write(out, 0, true);
  return out;
}

void Json::Write(std::string& out, int indent, bool compact) const {
  if (std::holds_alternative<std::monostate>(value_)) {
    out += "null";
  } else if (const bool* flag = std::get_if<bool>(&value_)) {
    out += *flag ? "true" : "false";
  } else if (const std::int64_t* integer = std::get_if<std::int64_t>(&value_)) {
    out += std::to_string(*integer);
  } else if (const Number* number = std::get_if<Number>(&value_)) {
    out += number->single ? FormatSingle(static_cast<float>(number->value))
                          : FormatNumber(number->value);
  } else if (const std::string* text = std::get_if<std::string>(&value_)) {
    out += QuoteJson(*text);
  } else {
    const bool is_array = IsArray();
    const std::size_t count = is_array ? AsArray().size() : AsObject().size();
    const char open = is_array ? '[' : '{';
    const char close = is_array ? ']' : '}';
    // Empty containers print as [] or {} in both modes; as elements they still count as
    // non-scalar, so their parent is never flat.
    if (count == 0) {
      out.push_back(open);
      out.push_back(close);
      return;
    }
    bool flat = compact;
    if (!flat) {
      // Scalars only, and short enough: one line.
      flat = true;
      if (is_array) {
        for (const Json& element : AsArray()) flat = flat && element.IsScalar();
      } else {
        for (const Member& member : AsObject()) flat = flat && member.second.IsScalar();
      }
      if (flat) {
        std::string line;
        Write(line, 0, true);
        // The compact line plus two columns per level plus 20 must fit in 100. At indent 2, a
        // 76-character line fits (76 + 4 + 20), a 77-character one does not.
        flat = line.size() + static_cast<std::size_t>(indent) * 2 + 20 <= kLineWidth;
        if (flat) {
          out += line;
          return;
        }
      }
    }
    out.push_back(open);
    for (std::size_t i = 0; i < count; ++i) {
      // Compact mode separates elements with ", " on one line; indented mode puts each element
      // after a comma on a new line.
      if (i > 0) out += compact ? ", " : ",";
      if (!compact) Indent(out, indent + 1);
      if (is_array) {
        AsArray()[i].Write(out, indent + 1, compact);
      } else {
        const Member& member = AsObject()[i];
        out += QuoteJson(member.first);
        out += ": ";
        member.second.Write(out, indent + 1, compact);
      }
    }
    if (!compact) Indent(out, indent);
    out.push_back(close);
  }
}

}  // namespace ddhost
