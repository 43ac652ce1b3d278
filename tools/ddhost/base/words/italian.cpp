#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

constexpr WordText kWords[] = {
    {Word::ReadOnly, "sola lettura"}, {Word::Conditional, "condizionale"},
    {Word::Invalid, "non valido"},    {Word::NoEntries, "nessuna voce"},
    {Word::Done, "Fatto."},           {Word::NotDone, "Non fatto."},
    {Word::Refused, "Rifiutato"},     {Word::Aborted, "Interrotto"},
};

}  // namespace

const std::span<const WordText> kItalian = kWords;

}  // namespace ddhost::words
