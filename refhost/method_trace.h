#pragma once

// The record of a method run as its builtins received it: one entry per builtin call, in order,
// written as one JSON object a line ({"call": ..., "args": [...], "result": ...}, with "method"
// added inside an abort pass).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace refhost {

// A value in a trace line: a boolean, an integer, a number, a text, a list of texts (the abort
// methods) or named integers (the locals handed over, a buffer shown as its size).
using TraceValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>,
                                std::vector<std::pair<std::string, std::int64_t>>>;

struct TraceEntry {
  std::string method;  // empty for the started method's own calls
  std::string call;
  std::vector<TraceValue> args;
  std::optional<TraceValue> result;

  std::string ToJson() const;
};

class MethodTrace {
 public:
  bool enabled() const { return enabled_; }
  void Enable(bool on = true) { enabled_ = on; }
  void Clear() { entries_.clear(); }
  void Record(TraceEntry entry);

  const std::vector<TraceEntry>& entries() const { return entries_; }
  // Every entry as its JSON line.
  std::vector<std::string> Lines() const;
  // Only the call names; inside an abort pass "method:call".
  std::vector<std::string> Calls() const;

 private:
  bool enabled_ = false;
  std::vector<TraceEntry> entries_;
};

// JSON forms, shared with other writers of the host.
void AppendJsonString(std::string& out, std::string_view text);
// The shortest form that reads back as the same double; null for a value JSON cannot hold.
void AppendJsonNumber(std::string& out, double value);

}  // namespace refhost
