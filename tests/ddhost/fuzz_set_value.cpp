// libFuzzer target: the values given on the command line. `--set NAME=VALUE` takes any text (a
// JSON number or string, else the text as it stands) without failing, and a number or a text it
// takes reads back the same from the state file's form of it; a whole-number option takes only
// numbers within its range, and its refusal is one line that quotes no control character.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "tools/ddhost/cli/option_values.h"
#include "tools/ddhost/files/state_file.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool WithoutControls(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

void CheckSetValue(std::string_view text) {
  const host::Variant value = ddhost::ParseSetValue(text);
  if (value.type() == host::Variant::Type::Text) {
    if (text.empty() || text.front() != '"') Check(value.AsText() == text);
    // Texts a device holds are ASCII; those read back whole from the state file's form.
    if (Ascii(value.AsText())) {
      const host::Variant again = ddhost::ParseSetValue(ddhost::FormatStateValue(value));
      Check(again.type() == host::Variant::Type::Text && again.AsText() == value.AsText());
    }
    return;
  }
  Check(value.type() == host::Variant::Type::Long || value.type() == host::Variant::Type::Double);
  const host::Variant again = ddhost::ParseSetValue(ddhost::FormatStateValue(value));
  Check(again.IsNumeric());
  // NaN is written as such and reads back as NaN; every other number as itself.
  if (std::isnan(value.ToNumber())) {
    Check(std::isnan(again.ToNumber()));
  } else {
    Check(again.ToNumber() == value.ToNumber());
  }
}

void CheckWholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  const std::optional<std::int64_t> number = ddhost::ParseWholeNumber(text, low, high);
  if (!number) {
    Check(WithoutControls(ddhost::ExpectedWholeNumber(text, low, high)));
    return;
  }
  Check(*number >= low && *number <= high);
  Check(ddhost::ParseWholeNumber(std::to_string(*number), low, high) == number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSetValue(text);
  CheckWholeNumber(text, 1, std::numeric_limits<std::int32_t>::max());
  CheckWholeNumber(text, 0, 65535);
  CheckWholeNumber(text, std::numeric_limits<std::int64_t>::min(),
                   std::numeric_limits<std::int64_t>::max());
  return 0;
}
