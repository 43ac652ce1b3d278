#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

constexpr WordText kWords[] = {
    {Word::ReadOnly, "lecture seule"}, {Word::Conditional, "conditionnel"},
    {Word::Invalid, "non valide"},     {Word::NoEntries, "aucune entrée"},
    {Word::Done, "Terminé."},          {Word::NotDone, "Non effectué."},
    {Word::Refused, "Refusé"},         {Word::Aborted, "Interrompu"},
};

}  // namespace

const std::span<const WordText> kFrench = kWords;

}  // namespace ddhost::words
