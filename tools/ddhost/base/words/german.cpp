/*
 * Gives the German text of each host Word as a constant array of Word and text pairs. Other files
 * reach it only through the span kGerman declared in word_tables.h.
 */
#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

// The anonymous namespace lets every language file use the name kWords; each row states its Word,
// so a row's meaning does not depend on where it stands in the list.
constexpr WordText kWords[] = {
    {Word::ReadOnly, "schreibgeschützt"},
    {Word::Conditional, "bedingt"},
    {Word::Invalid, "ungültig"},
    {Word::NoEntries, "keine Einträge"},
    {Word::Done, "Erledigt."},
    {Word::NotDone, "Nicht erledigt."},
    {Word::Refused, "Abgelehnt"},
    {Word::Aborted, "Abgebrochen"},
    {Word::ReportTitle, "Gerätekonfigurationsbericht"},
    {Word::Identity, "Identität"},
    {Word::DeviceStatus, "Gerätestatus"},
    {Word::Parameters, "Parameterwerte"},
    {Word::Parameter, "Parameter"},
    {Word::Value, "Wert"},
    {Word::Unit, "Einheit"},
    {Word::Meaning, "Bedeutung"},
    {Word::Continued, "Fortsetzung"},
    {Word::LongAddress, "Langadresse"},
    {Word::Connection, "Verbindung"},
    {Word::SimulatedDevice, "simuliertes Gerät"},
    {Word::MadeAt, "Erstellt am"},
    {Word::MadeBy, "Erstellt von"},
    {Word::CheckedBy, "Geprüft von"},
    {Word::Name, "Name"},
    {Word::Date, "Datum"},
    {Word::Signature, "Unterschrift"},
    {Word::Approval, "Freigabe"},
    {Word::Page, "Seite"},
    {Word::PageOf, "von"},
    {Word::NoBitSet, "kein Bit gesetzt"},
    {Word::OtherStatusClear, "Die übrigen Statusbytes haben kein Bit gesetzt."},
    {Word::NotReadValues, "Nicht vom Gerät gelesene Werte"},
    {Word::NoParameters, "Die Menüs zeigen keinen Parameter."},
    {Word::Malfunction, "Störung"},
    {Word::Warning, "Warnung"},
    {Word::Notice, "Hinweis"},
};

}  // namespace

// The span refers to the static array, which lasts the whole run, and takes its length from the
// array, so rows added above need no count changed here.
const std::span<const WordText> kGerman = kWords;

}  // namespace ddhost::words
