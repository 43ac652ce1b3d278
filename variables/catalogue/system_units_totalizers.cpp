// Basic measuring settings, the unit selectors and the two totalizers.

#include "variables/catalogue/entry_conditions.h"
#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/unit_tables.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Two directions under values 0 and 1, passed with limit 1, the highest value listed. Each text
// holds one segment per language, each led by a tag between bars such as |en| or |de|, and a
// segment's length is free, as the German one here is shorter than the English.
constexpr EnumEntry kInstallationDirections[] = {
    {0, "|en|NORMAL FORWARD|de|NORMAL|fr|NORMAL POSITIF|it|NORMALE AVANTI"},
    {1, "|en|INVERS REVERSE|de|INVERS RÜCKW.|fr|INVERSENEGATIF|it|INVERSOINDIETRO"},
};

// Only value 1 carries a condition: its only_when points at kRelaySymmetryAllowed, while 0 and 2
// have none. Value 1 needs designated initializers to reach only_when, whereas the two-value form
// leaves it at its default. Value 2's text is a single space under |en|. SYSPARAMEASURINGMODE
// passes this list with limit 3 and also lists the pre-edit action IsRelSymmetry.
constexpr EnumEntry kMeasuringModes[] = {
    {0, texts::kStandard},
    {.value = 1, .description = texts::kSymmetry, .only_when = &kRelaySymmetryAllowed},
    {2, "|en| "},
};

// Four temperature units under 0 to 3, with only |en| texts, passed with limit 3. Unlike this
// local list, the other unit selectors take their lists from units:: and write the limit in each
// record: 5 with kMassUnits in SYSUNITMASS, TOTUNITMASS1 and TOTUNITMASS2, 20 with kVolumeUnits in
// SYSUNITVOL and TOTUNITVOL1/2, 3 with kCorrectedVolumeUnits in SYSUNITSTDVOL and
// TOTUNITSTDVOL1/2, so resizing a table means changing the limit in each of them. SYSUNITMASS,
// SYSUNITVOL and SYSUNITSTDVOL list post-edit actions in the order totalizer 2, totalizer 1, then
// the send action named after the record.
constexpr EnumEntry kTemperatureUnitNames[] = {
    {0, "|en|°C (CELSIUS)"},
    {1, "|en|K (KELVIN)"},
    {2, "|en|°F (FAHRENHEIT)"},
    {3, "|en|R (RANKINE)"},
};

// Two length units, 0 and 1, used by SYSUNITNOMINALDIAMETER with limit 1.
constexpr EnumEntry kLengthUnits[] = {
    {0, "|en|MILLIMETER"},
    {1, "|en|INCH"},
};

// Starts at 1: there is no entry for value 0. TOTASSIGN1 and TOTASSIGN2 both pass this list with
// limit 2, so an edit here changes the choices of both. For totalizer n, TOTSUM, TOTOVERFLOW,
// TOTMODE and TOTRST are valid under validity::kTotalizernAssigned, and the unit records under
// kTotalizernMass, kTotalizernVolume or kTotalizernCorrectedVolume.
constexpr EnumEntry kTotalizerAssignments[] = {
    {1, texts::kMassFlow},
    {2, texts::kVolumeFlow},
};

// Three modes under 0 to 2, shared by TOTMODE1 and TOTMODE2 with limit 2. All three texts come
// from texts:: rather than being written here, so changing one changes every list that uses it.
constexpr EnumEntry kTotalizerModes[] = {
    {0, texts::kBalance},
    {1, texts::kForward},
    {2, texts::kReverse},
};

// Failsafe choices under 0 to 2 for TOTALLFAILSAFEMODE with limit 2; value 0 spells out its text
// in four languages while 1 and 2 reuse shared texts. That record and TOTALLRST are valid under
// validity::kAnyTotalizerAssigned. TOTSUM, TOTOVERFLOW and both inventory records use
// HandlingRule::Administrator, while TOTSUMTOT and TOTSUMINVENTTOT are Unlocked but valid only
// under kAdministratorAccess.
constexpr EnumEntry kTotalizerFailsafeModes[] = {
    {0, "|en|STOP|de|STOP|fr|STOP|it|STOP"},
    {1, texts::kActualValue},
    {2, texts::kHoldValue},
};

// The 41 records of this group, in the order the group lists them; moving one changes its place in
// the registration order. The totalizer records come in pairs that differ only in the trailing 1
// or 2 of the name, the validity condition and, for sums and overflows, the UnitRule. Records of
// class kDynamic are the sums, overflows and inventories: they range from -1e21 to 1e21 with
// format 7.6f, except the inventory overflows, which use 7.0f. Sums and overflows take their unit
// by UnitRule, inventories the fixed text kg or E7 kg.
constexpr VariableRecord kSystemUnitTotalizerParameters[] = {
    {
        .name = "SYSPARAINSTALLEDDIRECTION",
        .label = "|en|INSTL.DIR.SENSOR|de|EINBAURICHT.AUFN|fr|SENS INSTAL.CAPT|it|INST.DIR.SENSORE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kInstallationDirections),
    },
    {
        .name = "SYSPARAMEASURINGMODE",
        .label = "|en|MEASURING MODE|de|MESSMODUS|fr|MODE MESURE|it|MODO MISURA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .pre_edit_actions = {"IsRelSymmetry"},
        .type = Enumeration(3, kMeasuringModes),
    },
    {
        .name = "SYSPARAPOSITIVEZERORETURN",
        .label = "|en|POS. ZERO RETURN|de|MESSWERTUNTERDR.|fr|BLOCAGE MESURE|it|SISTEMA InATTESA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "SYSPARADENSITYDAMPING",
        .label = "|en|DENSITY DAMPING|de|DÄMPFUNG DICHTE|fr|DENSITY DAMPING|it|DENSITY DAMPING",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = kAlwaysValid,
        .type = Number("7.6f", 0, 100),
    },
    {
        .name = "SYSPARAFLOWDAMPING",
        .label = "|en|FLOW DAMPING|de|DURCHFL.DÄMPFUNG|fr|FLOW DAMPING|it|FLOW DAMPING",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = kAlwaysValid,
        .type = Number("7.6f", 0, 100),
    },
    {
        .name = "SYSUNITMASSFLOW",
        .label = "|en|UNIT MASS FLOW|de|EINHT.MASSEFLUSS|fr|UNITE DEBIT MASS|it|UNITA  PORT.MASS",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kMassFlowShown),
        .type = Enumeration(23, units::kMassFlowUnits),
    },
    {
        .name = "SYSUNITMASS",
        .label = "|en|UNIT MASS|de|EINHEIT MASSE|fr|UNITE MASSE|it|UNITA  MASSA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kMassFlowShown),
        .post_edit_actions = {"SetTotalizer2MassUnit", "SetTotalizer1MassUnit", "send_SYSUNITMASS"},
        .type = Enumeration(5, units::kMassUnits),
    },
    {
        .name = "SYSUNITVOLFLOW",
        .label = "|en|UNIT VOLUME FLOW|de|EINHT.VOL.FLUSS|fr|UNITE DEBIT VOL.|it|UNITA  PORT.VOL",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kVolumeFlowShown),
        .type = Enumeration(83, units::kVolumeFlowUnits),
    },
    {
        .name = "SYSUNITVOL",
        .label = "|en|UNIT VOLUME|de|EINHEIT VOLUMEN|fr|UNITE VOLUME|it|UNITA VOLUME",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kVolumeFlowShown),
        .post_edit_actions = {"SetTotalizer2VolUnit", "SetTotalizer1VolUnit", "send_SYSUNITVOL"},
        .type = Enumeration(20, units::kVolumeUnits),
    },
    {
        .name = "SYSUNITSTDVOLFLOW",
        .label = "|en|UNIT COR.VOL.FL|de|EINHT.NORMVOL.FL|fr|UNIT COR.VOL.FL|it|UNITPOR.VOL.COM",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .type = Enumeration(15, units::kCorrectedVolumeFlowUnits),
    },
    {
        .name = "SYSUNITSTDVOL",
        .label = "|en|UNIT COR.VOLUME|de|EINHT.NORMVOL.|fr|UNIT COR.VOLUME|it|UNITA VOL.COMP.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .post_edit_actions = {"SetTotalizer2StdVolUnit", "SetTotalizer1StdVolUnit",
                              "send_SYSUNITSTDVOL"},
        .type = Enumeration(3, units::kCorrectedVolumeUnits),
    },
    {
        .name = "SYSUNITDENSITY",
        .label = "|en|UNIT DENSITY|de|EINHEIT DICHTE|fr|UNITE DENSITE|it|UNITA  DENSITA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(19, units::kDensityUnits),
    },
    {
        .name = "SYSUNITSTDDENSITY",
        .label = "|en|UNIT REF.DENSITY|de|EINHT.NORMDICHTE|fr|UNITE DENSIT.STD|it|UNITA DENS.RIFER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .type = Enumeration(4, units::kReferenceDensityUnits),
    },
    {
        .name = "SYSUNITTEMPERATURE",
        .label = "|en|UNIT TEMPERATURE|de|EINHT.TEMPERATUR|fr|UNITE TEMP.|it|UNITA  TEMPERAT.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(3, kTemperatureUnitNames),
    },
    {
        .name = "SYSUNITNOMINALDIAMETER",
        .label = "|en|UNIT LENGTH|de|EINHEIT LÄNGE|fr|UNITE LONGUEUR|it|UNITA LUNGHEZZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kLengthUnits),
    },
    {
        .name = "TOTASSIGN1",
        .label = "|en|ASSIGN TOTALIZER|de|ZUORDNUNG ZÄHLER|fr|AFFECTATION TOT|it|CONFIG.TOTALIZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(2, kTotalizerAssignments),
    },
    {
        .name = "TOTASSIGN2",
        .label = "|en|ASSIGN TOTALIZER|de|ZUORDNUNG ZÄHLER|fr|AFFECTATION TOT|it|CONFIG.TOTALIZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(2, kTotalizerAssignments),
    },
    {
        .name = "TOTSUM1",
        .label = "|en|SUM|de|SUMME|fr|SUM|it|SOMMA",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = ByRule(UnitRule::Totalizer1),
        .validity = ValidWhen(validity::kTotalizer1Assigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTSUM2",
        .label = "|en|SUM|de|SUMME|fr|SUM|it|SOMMA",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = ByRule(UnitRule::Totalizer2),
        .validity = ValidWhen(validity::kTotalizer2Assigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTOVERFLOW1",
        .label = "|en|OVERFLOW|de|ÜBERLAUF|fr|SUR DEBIT|it|SUPERAMENTO PORT",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = ByRule(UnitRule::Totalizer1Overflow),
        .validity = ValidWhen(validity::kTotalizer1Assigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTOVERFLOW2",
        .label = "|en|OVERFLOW|de|ÜBERLAUF|fr|SUR DEBIT|it|SUPERAMENTO PORT",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = ByRule(UnitRule::Totalizer2Overflow),
        .validity = ValidWhen(validity::kTotalizer2Assigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTSUMTOT1",
        .label = "|en|TOTALIZER",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::Totalizer1),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTSUMTOT2",
        .label = "|en|TOTALIZER",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::Totalizer2),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTUNITMASS1",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNIT TOTALIZER|it|UNIT TOTALIZER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer1Mass),
        .type = Enumeration(5, units::kMassUnits),
    },
    {
        .name = "TOTUNITMASS2",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNIT TOTALIZER|it|UNIT TOTALIZER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer2Mass),
        .type = Enumeration(5, units::kMassUnits),
    },
    {
        .name = "TOTUNITVOL1",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNIT TOTALIZER|it|UNIT TOTALIZER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer1Volume),
        .type = Enumeration(20, units::kVolumeUnits),
    },
    {
        .name = "TOTUNITVOL2",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNIT TOTALIZER|it|UNIT TOTALIZER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer2Volume),
        .type = Enumeration(20, units::kVolumeUnits),
    },
    {
        .name = "TOTUNITSTDVOL1",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNITE.TOTALISAT.|it|UNITA  TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer1CorrectedVolume),
        .type = Enumeration(3, units::kCorrectedVolumeUnits),
    },
    {
        .name = "TOTUNITSTDVOL2",
        .label = "|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNITE.TOTALISAT.|it|UNITA  TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer2CorrectedVolume),
        .type = Enumeration(3, units::kCorrectedVolumeUnits),
    },
    {
        .name = "TOTMODE1",
        .label = "|en|TOTALIZER MODE|de|ZÄHLERMODUS|fr|MODE TOTALISAT.|it|MODAL.TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer1Assigned),
        .type = Enumeration(2, kTotalizerModes),
    },
    {
        .name = "TOTMODE2",
        .label = "|en|TOTALIZER MODE|de|ZÄHLERMODUS|fr|MODE TOTALISAT.|it|MODAL.TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer2Assigned),
        .type = Enumeration(2, kTotalizerModes),
    },
    {
        .name = "TOTRST1",
        .label = "|en|RESET TOTAL.|de|RESET ZÄHLER|fr|RAZ TOTALIS.|it|RESET TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer1Assigned),
        .type = Enumeration(1, kNoYes),
    },
    {
        .name = "TOTRST2",
        .label = "|en|RESET TOTAL.|de|RESET ZÄHLER|fr|RAZ TOTALIS.|it|RESET TOTALIZZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kTotalizer2Assigned),
        .type = Enumeration(1, kNoYes),
    },
    {
        .name = "TOTSUMINVENT1",
        .label = "|en|SUM INVENTORY|de|SUMME INVENTAR|fr|TOTAL GENERAL|it|SOMMA INVENTARIO",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = UnitText("|en|kg"),
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTSUMINVENT2",
        .label = "|en|SUM INVENTORY|de|SUMME INVENTAR|fr|TOTAL GENERAL|it|SOMMA INVENTARIO",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = UnitText("|en|kg"),
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTOVERFLOWINVENT1",
        .label = "|en|OVERFL. INVENT.|de|ÜBERLAUF INVENT.|fr|DEPASS.TOT.GEN.|it|INVENT. SUPERAM.",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = UnitText("|en|E7 kg"),
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = Number("7.0f", -1e21, 1e21),
    },
    {
        .name = "TOTOVERFLOWINVENT2",
        .label = "|en|OVERFL. INVENT.|de|ÜBERLAUF INVENT.|fr|DEPASS.TOT.GEN.|it|INVENT. SUPERAM.",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Administrator,
        .unit = UnitText("|en|E7 kg"),
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = Number("7.0f", -1e21, 1e21),
    },
    {
        .name = "TOTSUMINVENTTOT1",
        .label = "|en|INVENTORY",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|kg"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTSUMINVENTTOT2",
        .label = "|en|INVENTORY",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|kg"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "TOTALLRST",
        .label = "|en|RESET ALL TOTAL.|de|RESET ALLE ZÄHL.|fr|RAZ TOUS TOTALIS|it|RESET TUTTI TOT.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAnyTotalizerAssigned),
        .type = Enumeration(1, kNoYes),
    },
    {
        .name = "TOTALLFAILSAFEMODE",
        .label = "|en|FAILSAFE ALL TOT|de|FEHLERVERHALTEN|fr|MODE DEFAUT TOT.|it|FL.SF.TUTTI TOT.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAnyTotalizerAssigned),
        .type = Enumeration(2, kTotalizerFailsafeModes),
    },
};

}  // namespace

// Returns the group's records as a span whose size comes from the array itself. The array is a
// namespace-scope constexpr with static storage, so the span and the pointers Catalogue keeps into
// it stay valid for the whole program.
std::span<const VariableRecord> SystemUnitTotalizerParameters() {
  // The array converts to the span implicitly, so adding or removing a record needs no edit here;
  // the count beside the declaration in runs.h is only a comment and is not checked.
  return kSystemUnitTotalizerParameters;
}

}  // namespace variables::catalogue
