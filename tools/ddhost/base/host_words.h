#pragma once

// The host's own words (marks, outcomes, messages), in every language the device speaks: one
// table a language (words/), each naming every word. A word missing from a table is a fault that
// a test finds; shown, it falls back to English.

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/ddhost/base/language.h"

namespace ddhost {

enum class Word : std::uint8_t {
  ReadOnly,     // a mark: the entry cannot be edited here
  Conditional,  // a mark: the entry is there only under a condition
  Invalid,      // a mark: the device says the value does not apply now
  NoEntries,    // a menu without entries
  Done,         // a run's or an edit's outcome
  NotDone,
  Refused,  // followed by the reason
  Aborted,
  // The device report: its title, headings and columns, the facts of the host, the signature
  // block, the printed pages' footer, notes, and the severities of the device status' bits.
  ReportTitle,
  Identity,
  DeviceStatus,
  Parameters,
  Parameter,
  Value,
  Unit,
  Meaning,
  Continued,
  LongAddress,
  Connection,
  SimulatedDevice,
  MadeAt,
  MadeBy,
  CheckedBy,
  Name,
  Date,
  Signature,
  Approval,
  Page,
  PageOf,  // "Page 2 of 5"
  NoBitSet,
  OtherStatusClear,
  NotReadValues,
  NoParameters,
  Malfunction,
  Warning,
  Notice,
};
inline constexpr std::size_t kWordCount = static_cast<std::size_t>(Word::Notice) + 1;

struct WordText {
  Word word;
  std::string_view text;
};

// The table of one language, as it is written (for the test that checks it).
std::span<const WordText> WordTable(Language language);

// The word in `language`.
std::string_view WordIn(Language language, Word word);

}  // namespace ddhost
