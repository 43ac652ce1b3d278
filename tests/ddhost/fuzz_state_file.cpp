// libFuzzer target: the state file reader. Whatever the text, it either reads a flat object of
// names and values or refuses it with one line that quotes no control character; what it reads,
// written again as a state file, reads back as the same names and values.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/state_file.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool OneLineWithoutControls(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool SameValue(const host::Variant& a, const host::Variant& b) {
  if (a.type() == host::Variant::Type::Text || b.type() == host::Variant::Type::Text) {
    return a.type() == b.type() && a.AsText() == b.AsText();
  }
  // A double that is a whole number reads back as an integer: the number is what counts. NaN is
  // written as such and reads back as NaN.
  if (!a.IsNumeric() || !b.IsNumeric()) return false;
  if (std::isnan(a.ToNumber())) return std::isnan(b.ToNumber());
  return a.ToNumber() == b.ToNumber();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ddhost::StateEntry> entries;
  try {
    entries = ddhost::ParseState(text, "fuzz.json");
  } catch (const ddhost::UsageError& error) {
    Check(OneLineWithoutControls(error.what()));
    Check(std::string_view(error.what()).size() < 2048);
    return 0;
  }
  std::vector<std::pair<std::string, host::Variant>> values;
  for (const ddhost::StateEntry& entry : entries) values.emplace_back(entry.name, entry.value);
  const std::vector<ddhost::StateEntry> again =
      ddhost::ParseState(ddhost::FormatState(values), "again.json");
  Check(again.size() == entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Check(again[i].name == entries[i].name);
    Check(SameValue(again[i].value, entries[i].value));
  }
  return 0;
}
