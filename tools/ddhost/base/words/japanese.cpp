/*
 * Gives the Japanese text of each host Word as a constant array of Word and text pairs. Other
 * files reach it only through the span kJapanese declared in word_tables.h.
 */
#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

// The anonymous namespace lets every language file use the name kWords; each row states its Word,
// so row order carries no meaning; PageOf here is a slash, not a word.
constexpr WordText kWords[] = {
    {Word::ReadOnly, "yomitori sennyou"},
    {Word::Conditional, "joukenn tsuki"},
    {Word::Invalid, "muukou"},
    {Word::NoEntries, "kouroku nashi"},
    {Word::Done, "kannryou."},
    {Word::NotDone, "mikannryou."},
    {Word::Refused, "kyohi"},
    {Word::Aborted, "chuushi"},
    {Word::ReportTitle, "kiki settei houkokusho"},
    {Word::Identity, "kiki jouhou"},
    {Word::DeviceStatus, "kiki sutetasu"},
    {Word::Parameters, "parame-ta ichirann"},
    {Word::Parameter, "parame-ta"},
    {Word::Value, "atai"},
    {Word::Unit, "tanni"},
    {Word::Meaning, "imi"},
    {Word::Continued, "tsuzuki"},
    {Word::LongAddress, "ronngu adoresu"},
    {Word::Connection, "setsuzoku"},
    {Word::SimulatedDevice, "shimyure-shonn kiki"},
    {Word::MadeAt, "sakusei nichiji"},
    {Word::MadeBy, "sakuseisha"},
    {Word::CheckedBy, "kakuninnsha"},
    {Word::Name, "shimei"},
    {Word::Date, "hizuke"},
    {Word::Signature, "shomei"},
    {Word::Approval, "shouninn"},
    {Word::Page, "pe-ji"},
    {Word::PageOf, "/"},
    {Word::NoBitSet, "bitto nashi"},
    {Word::OtherStatusClear, "hoka no sutetasu baito wa bitto nashi."},
    {Word::NotReadValues, "kiki kara yomenakatta atai"},
    {Word::NoParameters, "menyu- ni parame-ta nashi."},
    {Word::Malfunction, "koshou"},
    {Word::Warning, "keikoku"},
    {Word::Notice, "tsuuchi"},
};

}  // namespace

// The span refers to the static array, which lasts the whole run, and takes its length from the
// array, so rows added above need no count changed here.
const std::span<const WordText> kJapanese = kWords;

}  // namespace ddhost::words
