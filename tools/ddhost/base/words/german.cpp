#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

constexpr WordText kWords[] = {
    {Word::ReadOnly, "schreibgeschützt"},
    {Word::Conditional, "bedingt"},
    {Word::Invalid, "ungültig"},
    {Word::NoEntries, "keine Einträge"},
    {Word::Done, "Erledigt."},
    {Word::NotDone, "Nicht erledigt."},
    {Word::Refused, "Abgelehnt"},
    {Word::Aborted, "Abgebrochen"},
};

}  // namespace

const std::span<const WordText> kGerman = kWords;

}  // namespace ddhost::words
