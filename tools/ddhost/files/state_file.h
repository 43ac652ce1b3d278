#pragma once

// The device state as a file: one JSON object that maps variable names to values. It is input
// from outside, so it is read strictly: anything but a flat object of names and numbers or texts
// is refused with the file, the line and what was expected.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/variant.h"

namespace ddhost {

struct StateEntry {
  std::string name;
  host::Variant value;  // Long for a JSON integer, Double for any other number, Text for a string
  std::size_t line = 0;
};

// Parses the text of a state file. Throws UsageError "SOURCE:LINE: expected …" on the first
// fault. A name given twice is a fault.
std::vector<StateEntry> ParseState(std::string_view text, std::string_view source);

// Reads and parses a state file: a regular file of at most kMaxStateFileBytes. One that cannot be
// read, is no regular file or is larger is a UsageError too.
std::vector<StateEntry> ReadStateFile(const std::string& path);

// A value as `--set NAME=VALUE` gives it: a JSON number or a JSON string; any other text is
// taken as it stands, as a text.
host::Variant ParseSetValue(std::string_view text);

// One value as the state file writes it: it reads back as the same number or text.
std::string FormatStateValue(const host::Variant& value);

// The state as a file: names in the order given, one per line.
std::string FormatState(const std::vector<std::pair<std::string, host::Variant>>& values);

}  // namespace ddhost
