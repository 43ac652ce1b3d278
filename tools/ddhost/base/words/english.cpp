/*
 * Gives the English text of each host Word as a constant array of Word and text pairs. Other files
 * reach it only through the span kEnglish declared in word_tables.h.
 */
#include "tools/ddhost/base/words/word_tables.h"

namespace ddhost::words {
namespace {

// The anonymous namespace lets every language file use the name kWords; each row states its Word,
// so a row's meaning does not depend on where it stands.
constexpr WordText kWords[] = {
    {Word::ReadOnly, "read-only"},
    {Word::Conditional, "conditional"},
    {Word::Invalid, "invalid"},
    {Word::NoEntries, "no entries"},
    {Word::Done, "Done."},
    {Word::NotDone, "Not done."},
    {Word::Refused, "Refused"},
    {Word::Aborted, "Aborted"},
    {Word::ReportTitle, "Device configuration report"},
    {Word::Identity, "Identity"},
    {Word::DeviceStatus, "Device status"},
    {Word::Parameters, "Parameters"},
    {Word::Parameter, "Parameter"},
    {Word::Value, "Value"},
    {Word::Unit, "Unit"},
    {Word::Meaning, "Meaning"},
    {Word::Continued, "continued"},
    {Word::LongAddress, "Long address"},
    {Word::Connection, "Connection"},
    {Word::SimulatedDevice, "simulated device"},
    {Word::MadeAt, "Made at"},
    {Word::MadeBy, "Made by"},
    {Word::CheckedBy, "Checked by"},
    {Word::Name, "Name"},
    {Word::Date, "Date"},
    {Word::Signature, "Signature"},
    {Word::Approval, "Approval"},
    {Word::Page, "Page"},
    {Word::PageOf, "of"},
    {Word::NoBitSet, "no bit set"},
    {Word::OtherStatusClear, "The other status bytes have no bit set."},
    {Word::NotReadValues, "Values not read from the device"},
    {Word::NoParameters, "The menus show no parameter."},
    {Word::Malfunction, "malfunction"},
    {Word::Warning, "warning"},
    {Word::Notice, "notice"},
};

}  // namespace

// The span refers to the static array, which lasts the whole run, and takes its length from the
// array, so rows added above need no count changed here.
const std::span<const WordText> kEnglish = kWords;

}  // namespace ddhost::words
