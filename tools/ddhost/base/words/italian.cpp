/*
 * Gives the Italian text of each host Word as a constant array of Word and text pairs. Other files
 * reach it only through the span kItalian declared in word_tables.h.
 */
#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

// The anonymous namespace lets every language file use the name kWords; each row states its Word,
// so a row's meaning does not depend on where it stands in the list.
constexpr WordText kWords[] = {
    {Word::ReadOnly, "sola lettura"},
    {Word::Conditional, "condizionale"},
    {Word::Invalid, "non valido"},
    {Word::NoEntries, "nessuna voce"},
    {Word::Done, "Fatto."},
    {Word::NotDone, "Non fatto."},
    {Word::Refused, "Rifiutato"},
    {Word::Aborted, "Interrotto"},
    {Word::ReportTitle, "Rapporto di configurazione del dispositivo"},
    {Word::Identity, "Identità"},
    {Word::DeviceStatus, "Stato del dispositivo"},
    {Word::Parameters, "Parametri"},
    {Word::Parameter, "Parametro"},
    {Word::Value, "Valore"},
    {Word::Unit, "Unità"},
    {Word::Meaning, "Significato"},
    {Word::Continued, "continua"},
    {Word::LongAddress, "Indirizzo lungo"},
    {Word::Connection, "Connessione"},
    {Word::SimulatedDevice, "dispositivo simulato"},
    {Word::MadeAt, "Redatto il"},
    {Word::MadeBy, "Redatto da"},
    {Word::CheckedBy, "Verificato da"},
    {Word::Name, "Nome"},
    {Word::Date, "Data"},
    {Word::Signature, "Firma"},
    {Word::Approval, "Approvazione"},
    {Word::Page, "Pagina"},
    {Word::PageOf, "di"},
    {Word::NoBitSet, "nessun bit attivo"},
    {Word::OtherStatusClear, "Gli altri byte di stato non hanno bit attivi."},
    {Word::NotReadValues, "Valori non letti dal dispositivo"},
    {Word::NoParameters, "I menu non mostrano alcun parametro."},
    {Word::Malfunction, "guasto"},
    {Word::Warning, "avviso"},
    {Word::Notice, "nota"},
};

}  // namespace

// The span refers to the static array, which lasts the whole run, and takes its length from the
// array, so rows added above need no count changed here.
const std::span<const WordText> kItalian = kWords;

}  // namespace ddhost::words
