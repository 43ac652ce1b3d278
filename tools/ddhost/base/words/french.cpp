/*
 * Gives the French text of each host Word as a constant array of Word and text pairs. Other files
 * reach it only through the span kFrench declared in word_tables.h.
 */
#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

// The anonymous namespace lets every language file use the name kWords; each row states its Word,
// so a row's meaning does not depend on where it stands; some texts equal the English ones.
constexpr WordText kWords[] = {
    {Word::ReadOnly, "lecture seule"},
    {Word::Conditional, "conditionnel"},
    {Word::Invalid, "non valide"},
    {Word::NoEntries, "aucune entrée"},
    {Word::Done, "Terminé."},
    {Word::NotDone, "Non effectué."},
    {Word::Refused, "Refusé"},
    {Word::Aborted, "Interrompu"},
    {Word::ReportTitle, "Rapport de configuration de l'appareil"},
    {Word::Identity, "Identité"},
    {Word::DeviceStatus, "État de l'appareil"},
    {Word::Parameters, "Paramètres"},
    {Word::Parameter, "Paramètre"},
    {Word::Value, "Valeur"},
    {Word::Unit, "Unité"},
    {Word::Meaning, "Signification"},
    {Word::Continued, "suite"},
    {Word::LongAddress, "Adresse longue"},
    {Word::Connection, "Connexion"},
    {Word::SimulatedDevice, "appareil simulé"},
    {Word::MadeAt, "Établi le"},
    {Word::MadeBy, "Établi par"},
    {Word::CheckedBy, "Vérifié par"},
    {Word::Name, "Nom"},
    {Word::Date, "Date"},
    {Word::Signature, "Signature"},
    {Word::Approval, "Approbation"},
    {Word::Page, "Page"},
    {Word::PageOf, "sur"},
    {Word::NoBitSet, "aucun bit activé"},
    {Word::OtherStatusClear, "Les autres octets d'état n'ont aucun bit activé."},
    {Word::NotReadValues, "Valeurs non lues de l'appareil"},
    {Word::NoParameters, "Les menus n'affichent aucun paramètre."},
    {Word::Malfunction, "défaillance"},
    {Word::Warning, "avertissement"},
    {Word::Notice, "remarque"},
};

}  // namespace

// The span refers to the static array, which lasts the whole run, and takes its length from the
// array, so rows added above need no count changed here.
const std::span<const WordText> kFrench = kWords;

}  // namespace ddhost::words
