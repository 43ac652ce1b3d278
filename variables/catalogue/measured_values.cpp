// The measured values, the display's flow direction and test point, and the cyclic-assignment
// switches.

#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Codes for the display's flow direction, MEASVARDISPFLOWDIRECTION: 0 is forward and 1 is reverse.
// The record's Enumeration(1, ...) gives 1 as its first argument, which equals the highest code
// here. No entry carries an only_when condition, so both directions are offered whenever the
// record itself is valid, which needs administrator access. The texts come from entry_texts.h, so
// renaming a direction there changes this table and any other table that uses kForward or
// kReverse.
constexpr EnumEntry kFlowDirections[] = {
    {0, texts::kForward},
    {1, texts::kReverse},
};

// The 26 records of this group, in array order. The six measured values are read-only
// (HandlingRule::Read), carry kDynamic and take their unit from a UnitRule. Mass flow appears
// under kMassFlowShown and volume flow under kVolumeFlowShown. Corrected volume flow and reference
// density share kCorrectedVolumeMode, while density and temperature are always valid. Density and
// reference density are bounded below by 0; the other values span -1e21 to 1e21. The flow
// direction, the kDynamic but unlocked test point, and both sets of nine cyclic-assignment
// switches (plain and ...ESS, with matching English-only labels) need administrator access. Every
// switch uses kOffOn.
constexpr VariableRecord kMeasuredValueParameters[] = {
    {
        .name = "MEASVARMASSFLOW",
        .label = "|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::MassFlow),
        .validity = ValidWhen(validity::kMassFlowShown),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "MEASVARVOLFLOW",
        .label = "|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::VolumeFlow),
        .validity = ValidWhen(validity::kVolumeFlowShown),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "MEASVARSTDVOLFLOW",
        .label = "|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD.",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::CorrectedVolumeFlow),
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .type = Number("5.4f", -1e21, 1e21),
    },
    {
        .name = "MEASVARDENSITY",
        .label = "|en|DENSITY|de|DICHTE|fr|DENSITE|it|DENSITA",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::Density),
        .validity = kAlwaysValid,
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "MEASVARSTDDENSITY",
        .label = "|en|REF. DENSITY|de|NORMDICHTE|fr|DENSITE NORMEE|it|DENSITA RIFERIM.",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::ReferenceDensity),
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .type = Number("5.4f", 0, 1e21),
    },
    {
        .name = "MEASVARTEMPERATURE",
        .label = "|en|TEMPERATURE|de|TEMPERATUR|fr|TEMPERATURE|it|TEMPERATURA",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = ByRule(UnitRule::Temperature),
        .validity = kAlwaysValid,
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "MEASVARDISPFLOWDIRECTION",
        .label = "|en|FLOW DIRECTION|de|DURCHFL.RICHTUNG|fr|SENS DE PASSAGE|it|DIREZIONE FLUSSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kFlowDirections),
    },
    {
        .name = "MEASVARDISPTESTPOINT",
        .label = "|en|TESTPOINT",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "MEASVARVOLFLOWCYCASSIGN",
        .label = "|en|VOLUME FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARMASSFLOWCYCASSIGN",
        .label = "|en|MASS FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARSTDVOLFLOWCYCASSIGN",
        .label = "|en|COR. VOLUME FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARDENSITYCYCASSIGN",
        .label = "|en|DENSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARSTDDENSITYCYCASSIGN",
        .label = "|en|REF. DENSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARTEMPERATURECYCASSIGN",
        .label = "|en|TEMPERATURE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARRHEOFLOWCYCASSIGN",
        .label = "|en|RHEO FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARFLOWINDEXCYCASSIGN",
        .label = "|en|FLOW INDEX",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARDYNVISCOSITYCYCASSIGN",
        .label = "|en|DYN. VISCOSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARVOLFLOWCYCASSIGNESS",
        .label = "|en|VOLUME FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARMASSFLOWCYCASSIGNESS",
        .label = "|en|MASS FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARSTDVOLFLOWCYCASSIGNESS",
        .label = "|en|COR. VOLUME FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARDENSITYCYCASSIGNESS",
        .label = "|en|DENSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARSTDDENSITYCYCASSIGNESS",
        .label = "|en|REF. DENSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARTEMPERATURECYCASSIGNESS",
        .label = "|en|TEMPERATURE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARRHEOFLOWCYCASSIGNESS",
        .label = "|en|RHEO FLOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARFLOWINDEXCYCASSIGNESS",
        .label = "|en|FLOW INDEX",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "MEASVARDYNVISCOSITYCYCASSIGNESS",
        .label = "|en|DYN. VISCOSITY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kOffOn),
    },
};

}  // namespace

// Hands out every record of the group as a read-only span, in the order the array lists them. The
// array has static storage duration inside an unnamed namespace. The span therefore stays valid
// for the whole program, and callers can neither change nor reach the array any other way.
std::span<const VariableRecord> MeasuredValueParameters() {
  // The array converts implicitly to the span, which takes its size from the array's bound, 26
  // records here. A record added to or removed from the array is reflected here with no count kept
  // by hand.
  return kMeasuredValueParameters;
}

}  // namespace variables::catalogue
