#pragma once

// `ddhost explain`: a HART frame or HART-IP message, field by field, with the data items of the
// component's own command definitions (so the array-member commands 174 to 177 show the
// parameter their index selects and its value through the parameter's type).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

// The most bytes `explain` reads: eight HART-IP messages of the largest size.
inline constexpr std::size_t kMaxExplainedBytes = 4096;

// The bytes that hexadecimal arguments spell; blanks, colons and dashes between byte pairs and a
// leading "0x" are allowed. Throws UsageError for anything else, an odd number of digits or more
// than kMaxExplainedBytes bytes.
std::vector<std::uint8_t> ParseHex(const std::vector<std::string>& arguments);

// One HART-IP message after another while the bytes begin like one (version 1 and a byte count
// that fits), otherwise one HART frame (preambles first are allowed).
std::string Explain(Session& session, std::span<const std::uint8_t> bytes, Language language);

}  // namespace ddhost
