#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/variant.h"

namespace refhost {

// An object of the reference host, named in the journal by its id (ids start at 1).
struct ObjectId {
  std::uint32_t id = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

// One argument of a recorded call: nothing (a null object), a value, or an object.
using JournalArg = std::variant<std::nullptr_t, host::Variant, ObjectId>;

struct JournalEntry {
  ObjectId target;   // the object called; 0 for the host's class factory
  std::string call;  // "Class.Operation"
  std::vector<JournalArg> args;
  ObjectId result;  // the object a creation or lookup returned, if any

  // "Variable#12.Label(\"|en|SUM\")", "HostClasses.NewVariable() -> #12".
  std::string ToString() const;
};

// The record of every call made on the reference host's objects, in order. Off unless enabled:
// tests switch it on where the order of calls is the behaviour, and benchmarks replay it.
class Journal {
 public:
  bool enabled() const { return enabled_; }
  void Enable(bool on = true) { enabled_ = on; }
  void Clear() { entries_.clear(); }

  void Record(ObjectId target, std::string_view call, std::initializer_list<JournalArg> args,
              ObjectId result = {});

  const std::vector<JournalEntry>& entries() const { return entries_; }
  std::vector<std::string> Lines() const;
  // Only the "Class.Operation" part of each entry, for tests that check the order of calls.
  std::vector<std::string> Calls() const;

 private:
  bool enabled_ = false;
  std::vector<JournalEntry> entries_;
};

}  // namespace refhost
