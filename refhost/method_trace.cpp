#include "refhost/method_trace.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace refhost {
namespace {

void AppendValue(std::string& out, const TraceValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? "true" : "false";
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    out += std::to_string(*integer);
  } else if (const auto* number = std::get_if<double>(&value)) {
    AppendJsonNumber(out, *number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    AppendJsonString(out, *text);
  } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
    out += '[';
    for (std::size_t i = 0; i < texts->size(); ++i) {
      if (i > 0) out += ", ";
      AppendJsonString(out, (*texts)[i]);
    }
    out += ']';
  } else {
    const auto& members = std::get<std::vector<std::pair<std::string, std::int64_t>>>(value);
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i > 0) out += ", ";
      AppendJsonString(out, members[i].first);
      out += ": ";
      out += std::to_string(members[i].second);
    }
    out += '}';
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          std::array<char, 8> escaped{};
          std::snprintf(escaped.data(), escaped.size(), "\\u%04x",
                        static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped.data();
        } else {
          out += c;  // UTF-8 passes through unchanged
        }
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::array<char, 32> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), error == std::errc() ? end : digits.data());
}

std::string TraceEntry::ToJson() const {
  std::string out = "{\"call\": ";
  AppendJsonString(out, call);
  if (!args.empty()) {
    out += ", \"args\": [";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) out += ", ";
      AppendValue(out, args[i]);
    }
    out += ']';
  }
  if (result) {
    out += ", \"result\": ";
    AppendValue(out, *result);
  }
  if (!method.empty()) {
    out += ", \"method\": ";
    AppendJsonString(out, method);
  }
  out += '}';
  return out;
}

void MethodTrace::Record(TraceEntry entry) {
  if (enabled_) entries_.push_back(std::move(entry));
}

std::vector<std::string> MethodTrace::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const TraceEntry& entry : entries_) lines.push_back(entry.ToJson());
  return lines;
}

std::vector<std::string> MethodTrace::Calls() const {
  std::vector<std::string> calls;
  calls.reserve(entries_.size());
  for (const TraceEntry& entry : entries_) {
    calls.push_back(entry.method.empty() ? entry.call : entry.method + ":" + entry.call);
  }
  return calls;
}

}  // namespace refhost
