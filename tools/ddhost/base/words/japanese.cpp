#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

constexpr WordText kWords[] = {
    {Word::ReadOnly, "yomitori sennyou"},
    {Word::Conditional, "joukenn tsuki"},
    {Word::Invalid, "muukou"},
    {Word::NoEntries, "kouroku nashi"},
    {Word::Done, "kannryou."},
    {Word::NotDone, "mikannryou."},
    {Word::Refused, "kyohi"},
    {Word::Aborted, "chuushi"},
};

}  // namespace

const std::span<const WordText> kJapanese = kWords;

}  // namespace ddhost::words
