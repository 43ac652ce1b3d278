#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

constexpr WordText kWords[] = {
    {Word::ReadOnly, "read-only"}, {Word::Conditional, "conditional"},
    {Word::Invalid, "invalid"},    {Word::NoEntries, "no entries"},
    {Word::Done, "Done."},         {Word::NotDone, "Not done."},
    {Word::Refused, "Refused"},    {Word::Aborted, "Aborted"},
};

}  // namespace

const std::span<const WordText> kEnglish = kWords;

}  // namespace ddhost::words
