/*
 * Chooses the unit text a parameter shows from the current values of other variables, with every
 * rule held as constant data. Each QuantityUnit pairs a unit table with the selector whose value
 * picks its row. The UnitCase arrays map an assignment code to a quantity in some form, or to a
 * fixed text. kRules gathers these for each UnitRule, behind optional preconditions. WriteRuleUnit
 * presets an empty unit, tests the preconditions in order, then writes one quantity or the case
 * matching the selector's code. WriteQuantity finds the row and passes its text through
 * ComposeUnit before ConstantUnit.
 */
#include "variables/unit_rules.h"

#include <algorithm>
#include <array>

#include "host/item_access.h"
#include "variables/unit_tables.h"
#include "variables/validity_rules.h"

namespace variables {
namespace {

// The quantities, each with its selector. Volume flow shows only where the display shows it or
// in service access, the corrected quantities only in corrected volume mode; elsewhere a blank.
constexpr QuantityUnit kMassFlow{units::kMassFlowUnits, "SYSUNITMASSFLOW"};
// When kVolumeFlowShown does not hold, WriteQuantity writes the single blank " " instead of a
// table row, so the unit is a space rather than empty.
constexpr QuantityUnit kVolumeFlow{units::kVolumeFlowUnits, "SYSUNITVOLFLOW",
                                   &validity::kVolumeFlowShown, " "};
// Shows a blank instead of its table row unless kCorrectedVolumeMode holds; kReferenceDensity
// below follows the same rule.
constexpr QuantityUnit kCorrectedVolumeFlow{units::kCorrectedVolumeFlowUnits, "SYSUNITSTDVOLFLOW",
                                            &validity::kCorrectedVolumeMode, " "};
constexpr QuantityUnit kDensity{units::kDensityUnits, "SYSUNITDENSITY"};
constexpr QuantityUnit kReferenceDensity{units::kReferenceDensityUnits, "SYSUNITSTDDENSITY",
                                         &validity::kCorrectedVolumeMode, " "};
constexpr QuantityUnit kTemperature{units::kTemperatureUnits, "SYSUNITTEMPERATURE"};

// These three have no only_when, so their units are written whenever the selector matches a row;
// the pulse value rule reaches them in the PerPulse form.
constexpr QuantityUnit kMass{units::kMassUnits, "SYSUNITMASS"};
constexpr QuantityUnit kVolume{units::kVolumeUnits, "SYSUNITVOL"};
constexpr QuantityUnit kCorrectedVolume{units::kCorrectedVolumeUnits, "SYSUNITSTDVOL"};

// Each totalizer reads its own unit selectors but shares the mass, volume and corrected volume
// tables with the system units, so it can show a different unit of the same quantity.
constexpr QuantityUnit kTotalizer1Mass{units::kMassUnits, "TOTUNITMASS1"};
constexpr QuantityUnit kTotalizer1Volume{units::kVolumeUnits, "TOTUNITVOL1"};
constexpr QuantityUnit kTotalizer1CorrectedVolume{units::kCorrectedVolumeUnits, "TOTUNITSTDVOL1"};
constexpr QuantityUnit kTotalizer2Mass{units::kMassUnits, "TOTUNITMASS2"};
constexpr QuantityUnit kTotalizer2Volume{units::kVolumeUnits, "TOTUNITVOL2"};
constexpr QuantityUnit kTotalizer2CorrectedVolume{units::kCorrectedVolumeUnits, "TOTUNITSTDVOL2"};

// Only the frequency output rule uses this, as its second precondition; kPulseFrequencyFitted is
// tested before it, giving the same test as validity::kFrequencyMode.
constexpr Condition kFrequencyOperation = Eq("PULSEFREQOUTPOPERATIONMODE", 1);

// The totalizers show the unit of what they count, by their assignment.
constexpr UnitCase kTotalizer1Cases[] = {
    {1, &kTotalizer1Mass},
    {2, &kTotalizer1Volume},
    {3, &kTotalizer1CorrectedVolume},
};
constexpr UnitCase kTotalizer2Cases[] = {
    {1, &kTotalizer2Mass},
    {2, &kTotalizer2Volume},
    {3, &kTotalizer2CorrectedVolume},
};
// Same codes as the plain totalizer cases, but in the Overflow form: totalizer 1 on mass with
// TOTUNITMASS1 at 1 shows "|en|E7 kg" rather than "|en|kg".
constexpr UnitCase kTotalizer1OverflowCases[] = {
    {1, &kTotalizer1Mass, UnitForm::Overflow},
    {2, &kTotalizer1Volume, UnitForm::Overflow},
    {3, &kTotalizer1CorrectedVolume, UnitForm::Overflow},
};
constexpr UnitCase kTotalizer2OverflowCases[] = {
    {1, &kTotalizer2Mass, UnitForm::Overflow},
    {2, &kTotalizer2Volume, UnitForm::Overflow},
    {3, &kTotalizer2CorrectedVolume, UnitForm::Overflow},
};

// Per-pulse form: code 5 with SYSUNITVOL at 4 gives "|en|l" plus "/P", that is "|en|l/P". A code
// other than 2, 5 or 6 matches no case and leaves the empty preset.
constexpr UnitCase kPulseValueCases[] = {
    {2, &kMass, UnitForm::PerPulse},
    {5, &kVolume, UnitForm::PerPulse},
    {6, &kCorrectedVolume, UnitForm::PerPulse},
};

// Codes 77 and 78 bypass the tables and write fixed texts; any code not listed leaves the empty
// unit that WriteRuleUnit writes first.
constexpr UnitCase kFrequencyOutputCases[] = {
    {2, &kMassFlow},
    {5, &kVolumeFlow},
    {6, &kCorrectedVolumeFlow},
    {7, &kDensity},
    {8, &kReferenceDensity},
    {9, &kTemperature},
    {77, nullptr, UnitForm::Plain, "Hz"},
    {78, nullptr, UnitForm::Plain, "mA"},
};

// Code 6 (the switch-on value's own case) comes first, so that the switch-off value's cases are
// the same list without it.
constexpr UnitCase kStatusOutputCases[] = {
    {6, &kMassFlow},
    {7, &kMassFlow},
    {8, &kVolumeFlow},
    {14, &kCorrectedVolumeFlow},
    {15, &kDensity},
    {16, &kReferenceDensity},
    {17, &kTemperature},
    {110, nullptr, UnitForm::Plain, "Hz"},
    {111, nullptr, UnitForm::Plain, "mA"},
};

// With SUPERVISIONSIMMEASVAR at 0 no case matches, and the unit stays empty.
constexpr UnitCase kSimulationCases[] = {
    {1, &kMassFlow}, {2, &kVolumeFlow},       {3, &kCorrectedVolumeFlow},
    {4, &kDensity},  {5, &kReferenceDensity}, {6, &kTemperature},
};

constexpr UnitCase kLowFlowCutOffCases[] = {
    {1, &kMassFlow},
    {2, &kVolumeFlow},
    {3, &kCorrectedVolumeFlow},
};

// Codes 0 and 11 carry an empty text: they end the search by writing the empty string again, the
// same result as no match.
constexpr UnitCase kCurrentOutputCases[] = {
    {0, nullptr, UnitForm::Plain, ""},
    {2, &kMassFlow},
    {5, &kVolumeFlow},
    {6, &kCorrectedVolumeFlow},
    {7, &kDensity},
    {8, &kReferenceDensity},
    {9, &kTemperature},
    {11, nullptr, UnitForm::Plain, ""},
    {84, nullptr, UnitForm::Plain, "Hz"},
    {85, nullptr, UnitForm::Plain, "mA"},
};

// A failing fitted test writes the empty string, while a failing operation mode test writes a
// blank. So the frequency output shows empty when the block is absent, and a blank when it is
// fitted but not in frequency operation.
constexpr UnitPrecondition kPulseFrequencyFitted{&validity::kPulseFrequencyOutputFitted, ""};
constexpr UnitPrecondition kFrequencyOperating{&kFrequencyOperation, " "};
constexpr UnitPrecondition kRelayFitted{&validity::kRelayOutputFitted, ""};

// By UnitRule, in the enum's order.
constexpr UnitRuleSpec kRules[] = {
    /* MassFlow */ {.quantity = &kMassFlow},
    /* VolumeFlow */ {.quantity = &kVolumeFlow},
    /* CorrectedVolumeFlow */ {.quantity = &kCorrectedVolumeFlow},
    /* Density */ {.quantity = &kDensity},
    /* ReferenceDensity */ {.quantity = &kReferenceDensity},
    /* Temperature */ {.quantity = &kTemperature},
    /* Totalizer1 */ {.selector = "TOTASSIGN1", .cases = kTotalizer1Cases},
    /* Totalizer2 */ {.selector = "TOTASSIGN2", .cases = kTotalizer2Cases},
    /* Totalizer1Overflow */ {.selector = "TOTASSIGN1", .cases = kTotalizer1OverflowCases},
    /* Totalizer2Overflow */ {.selector = "TOTASSIGN2", .cases = kTotalizer2OverflowCases},
    /* PulseValue */
    {.preconditions = {kPulseFrequencyFitted},
     .selector = "PULSEOUTPASSIGN",
     .cases = kPulseValueCases},
    /* FrequencyOutput */
    {.preconditions = {kPulseFrequencyFitted, kFrequencyOperating},
     .selector = "FREQOUTPASSIGN",
     .cases = kFrequencyOutputCases},
    /* StatusOutputOn */
    {.preconditions = {kRelayFitted},
     .selector = "STATERELOUTPASSIGN",
     .cases = kStatusOutputCases},
    /* StatusOutputOff */
    {.preconditions = {kRelayFitted},
     .selector = "STATERELOUTPASSIGN",
     .cases = std::span(kStatusOutputCases).subspan(1)},
    /* Simulation */ {.selector = "SUPERVISIONSIMMEASVAR", .cases = kSimulationCases},
    /* LowFlowCutOff */ {.selector = "PROCPARAASSIGNLOWFLOW", .cases = kLowFlowCutOffCases},
    /* CurrentOutput */ {.selector = "CURROUTPASSIGN", .cases = kCurrentOutputCases},
};
// RuleOf indexes this array by the enum, so a UnitRule added without an entry here stops the
// build; that the entries follow the enum's order rests only on the comments.
static_assert(std::size(kRules) == kUnitRuleCount);

// Room for the longest table text in either derived form.
constexpr std::size_t kComposeCapacity = 64;

// Writes one quantity's unit in `form`. It writes the fallback text when only_when fails, or else
// the row whose value equals the selector's current value. When no row matches it writes nothing,
// and the caller's empty preset stands.
void WriteQuantity(const QuantityUnit& quantity, UnitForm form, host::Kernel& kernel,
                   host::HostClasses& classes, host::Variable& variable) {
  if (quantity.only_when != nullptr && !Evaluate(*quantity.only_when, kernel, classes)) {
    variable.ConstantUnit(quantity.otherwise);
    return;
  }
  // The selector's value is compared as a double with the integer row values, so a value with a
  // fraction matches no row.
  const double selected = host::CurrentValue(quantity.selector, kernel, classes).ToNumber();
  const auto row = std::find_if(quantity.table.begin(), quantity.table.end(),
                                [selected](const EnumEntry& e) { return e.value == selected; });
  if (row == quantity.table.end()) return;
  // The view that ComposeUnit returns may point into this buffer, which lives only until
  // WriteQuantity returns.
  std::array<char, kComposeCapacity> buffer;
  variable.ConstantUnit(ComposeUnit(row->description, form, buffer));
}

}  // namespace

// Indexes kRules by the enum's underlying value; only the kUnitRuleCount values that the
// static_assert covers have an entry.
const UnitRuleSpec& RuleOf(UnitRule rule) {
  return kRules[static_cast<std::size_t>(rule)];
}

// Plain returns the text unchanged and PerPulse appends "/P". Overflow inserts "E7 " after a
// leading "|en|" tag, or at the start when there is none. Example: "|en|g" in Overflow needs 5 + 3
// = 8 characters and gives "|en|E7 g". A result too long for the buffer comes back as the original
// text, not truncated.
std::string_view ComposeUnit(std::string_view text, UnitForm form, std::span<char> buffer) {
  constexpr std::string_view kPerPulse = "/P";
  constexpr std::string_view kOverflow = "E7 ";
  constexpr std::string_view kEnglish = "|en|";
  if (form == UnitForm::Plain) return text;
  const std::string_view extra = form == UnitForm::PerPulse ? kPerPulse : kOverflow;
  // Checked before any copy, so a text that does not fit never writes into the buffer.
  if (text.size() + extra.size() > buffer.size()) return text;
  char* out = buffer.data();
  if (form == UnitForm::PerPulse) {
    out = std::copy(text.begin(), text.end(), out);
    out = std::copy(extra.begin(), extra.end(), out);
  } else {
    // tag is 4 when the text starts with "|en|" and 0 otherwise, so the first copy moves either
    // the tag or nothing.
    const std::size_t tag = text.starts_with(kEnglish) ? kEnglish.size() : 0;
    out = std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(tag), out);
    out = std::copy(extra.begin(), extra.end(), out);
    out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(tag), text.end(), out);
  }
  // The length is the distance written, text.size() + extra.size() in both branches.
  return std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

void WriteRuleUnit(UnitRule rule, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable) {
  // Every later path that writes nothing (no matching case, no matching row) therefore still
  // leaves the empty unit, not a stale one.
  variable.ConstantUnit("");
  const UnitRuleSpec& rule_record = RuleOf(rule);
  // The first failing precondition decides the unit, and later ones are not evaluated. For
  // FrequencyOutput the operation mode is therefore never read when the block is not fitted.
  for (const UnitPrecondition& precondition : rule_record.preconditions) {
    if (!Evaluate(*precondition.condition, kernel, classes)) {
      variable.ConstantUnit(precondition.otherwise);
      return;
    }
  }
  // A rule with a quantity ignores selector and cases; the six single-quantity rules take this
  // path.
  if (rule_record.quantity != nullptr) {
    WriteQuantity(*rule_record.quantity, UnitForm::Plain, kernel, classes, variable);
    return;
  }
  // Cases are searched in order and the first equal code wins; each int32 code is compared with
  // the selector's double value.
  const double code = host::CurrentValue(rule_record.selector, kernel, classes).ToNumber();
  for (const UnitCase& unit_case : rule_record.cases) {
    if (unit_case.code != code) continue;
    if (unit_case.quantity != nullptr) {
      WriteQuantity(*unit_case.quantity, unit_case.form, kernel, classes, variable);
    } else {
      variable.ConstantUnit(unit_case.text);
    }
    return;
  }
}

}  // namespace variables
