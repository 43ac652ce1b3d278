// The local display and the access lock.

#include "variables/catalogue/entry_conditions.h"
#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Language selector codes; only 0, English, is offered with no condition. The others depend on a
// language group: the west group for 1 to 5 and 12, and the east group for 15, 7, 8 and 9. The
// east group on display type 4 covers 13 and 14, and the Asian group covers 10 and 11. Entries
// keep the order written, not value order, and code 6 has no entry.
constexpr EnumEntry kLanguages[] = {
    {0, "|en|ENGLISH"},
    {.value = 1, .description = "|en|DEUTSCH", .only_when = &kWestLanguageGroup},
    {.value = 2, .description = "|en|FRANCAIS", .only_when = &kWestLanguageGroup},
    {.value = 3, .description = "|en|ESPANOL", .only_when = &kWestLanguageGroup},
    {.value = 4, .description = "|en|ITALIANO", .only_when = &kWestLanguageGroup},
    {.value = 5, .description = "|en|NEDERLANDS", .only_when = &kWestLanguageGroup},
    {.value = 12, .description = "|en|PORTUGUESE", .only_when = &kWestLanguageGroup},
    {.value = 15, .description = "|en|CZECH", .only_when = &kEastLanguageGroup},
    {.value = 13, .description = "|en|POLISH", .only_when = &kEastLanguageGroupOnDisplayType4},
    {.value = 14, .description = "|en|RUSSIAN", .only_when = &kEastLanguageGroupOnDisplayType4},
    {.value = 7, .description = "|en|NORSK", .only_when = &kEastLanguageGroup},
    {.value = 8, .description = "|en|SVENSKA", .only_when = &kEastLanguageGroup},
    {.value = 9, .description = "|en|SUOMI", .only_when = &kEastLanguageGroup},
    {.value = 10, .description = "|en|BAHASA INDONESIA", .only_when = &kAsiaLanguageGroup},
    {.value = 11, .description = "|en|JAPANESE", .only_when = &kAsiaLanguageGroup},
};

// Access states by code, from 0 locked to 3 administrator access; HMISTATELOCKING below holds one,
// and variable_names.h names it kAccessState. Code 3 has English text only.
constexpr EnumEntry kAccessStates[] = {
    {0, "|en|LOCKED|de|VERRIEGELT|fr|VERROUILLE|it|BLOCCATO"},
    {1, "|en|ACCESS CUSTOMER|de|ZUGRIFF KUNDE|fr|ACCES UTILISAT.|it|ACCESSO UTENTE"},
    {2, "|en|ACCESS SERVICE|de|ZUGRIFF SERVICE|fr|ACCES SERVICE|it|ACCESSO SERVICE"},
    {3, "|en|ACCESS ADMINISTR"},
};

// Codes for HMIASSIGNLINE: 1 mass flow and 3 volume flow are always offered, and 39 and 40 only at
// service access. The current output's assignment uses the same texts under codes 2, 5, 84 and 85.
constexpr EnumEntry kOperatingModes[] = {
    {1, texts::kMassFlow},
    {3, texts::kVolumeFlow},
    {.value = 39,
     .description = texts::kOscillationFrequency,
     .only_when = &validity::kServiceAccess},
    {.value = 40, .description = texts::kExciterCurrent, .only_when = &validity::kServiceAccess},
};

// Codes for the display's second line. 0, 8, 9 and 10 are always offered, and the rest wait on
// conditions. 39 and 40 use kOscillationFrequencyShown and kExciterCurrentShown, conditions
// outside validity::, where kOperatingModes asks for service access for the same texts. 38 is
// written before 36 and 37; all three need kCorrectedVolumeMode.
constexpr EnumEntry kSecondLineContents[] = {
    {0, texts::kOff},
    {.value = 2,
     .description = "|en|MASS FLOW IN %|de|MASSEFLUSS IN %|fr|DEBIT MASSE EN %|it|PORTATA MASSA %",
     .only_when = &validity::kMassFlowShown},
    {.value = 4,
     .description = "|en|VOLUME FLOW IN %|de|VOL.FLUSS IN %|fr|DEBIT VOL. EN %|it|PORTATA VOLUME %",
     .only_when = &validity::kVolumeFlowShown},
    {.value = 7,
     .description = "|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISATEUR 1|it|TOTALIZZATORE 1",
     .only_when = &validity::kTotalizer1Assigned},
    {8, "|en|TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG"},
    {9, "|en|OPER/SYS.CONDIT.|de|BETR/SYS.ZUSTAND|fr|CONDIT.FONCT.SYS|it|CONDIZ.OPER/SIST"},
    {10, "|en|DISPL. FLOW DIR.|de|ANZ.DURCHFLRICHT|fr|DISPL. FLOW DIR.|it|DISPL. FLOW DIR."},
    {.value = 11,
     .description = "|en|MASS.FL.BARGR.%|de|MASSEFL.BARGR.%|fr|MASS.FL.BARGR.%|it|MASS.FL.BARGR.%",
     .only_when = &validity::kMassFlowShown},
    {.value = 12,
     .description =
         "|en|VOL.FLOW BARGR.%|de|VOL.FL. BARGR.%|fr|BARGRAPH% DEBI-V|it|BAR %PORT.VOLUME",
     .only_when = &validity::kVolumeFlowShown},
    {.value = 14, .description = texts::kTestPoints, .only_when = &validity::kAdministratorAccess},
    {.value = 38,
     .description = texts::kReferenceDensity,
     .only_when = &validity::kCorrectedVolumeMode},
    {.value = 36,
     .description =
         "|en|COR.VOLFLOW IN %|de|NORMVOL.FL. IN %|fr|COR.VOLFLOW IN %|it|PORT. VOL. STD.%",
     .only_when = &validity::kCorrectedVolumeMode},
    {.value = 37,
     .description =
         "|en|COR.VOL.FL.BAR.%|de|NORMVOL.FL.BAR.%|fr|BARG % DEB-V COR|it|BARG%PORT.VOL.ST",
     .only_when = &validity::kCorrectedVolumeMode},
    {.value = 39,
     .description = texts::kOscillationFrequency,
     .only_when = &kOscillationFrequencyShown},
    {.value = 40, .description = texts::kExciterCurrent, .only_when = &kExciterCurrentShown},
};

// The code is the count of digits after the point among five digits: 0 gives xxxxx. and 4 gives
// x.xxxx. HMIFORMAT takes 0 to 4.
constexpr EnumEntry kNumberFormats[] = {
    {0, "|en|xxxxx."}, {1, "|en|xxxx.x"}, {2, "|en|xxx.xx"}, {3, "|en|xx.xxx"}, {4, "|en|x.xxxx"},
};

// The texts do not follow the codes: code 3 reads TYPE UNKNOWN and code 4 reads TYPE 3, so a match
// on display type must go by code, not by text. Only code 4 lacks the de, fr and it texts.
constexpr EnumEntry kDisplayTypes[] = {
    {0, "|en|TYPE NONE|de|TYPE NONE|fr|TYPE NONE|it|TYPE NONE"},
    {1, "|en|TYPE 1|de|TYPE 1|fr|TYPE 1|it|TYPE 1"},
    {2, "|en|TYPE 2|de|TYPE 2|fr|TYPE 2|it|TYPE 2"},
    {3, "|en|TYPE UNKNOWN|de|TYPE UNKNOWN|fr|TYPE UNKNOWN|it|TYPE UNKNOWN"},
    {4, "|en|TYPE 3"},
};

// Display and access-lock records, in the order written. HMIACCESSCODE alone has ReadWrite
// handling. Its post-edit actions, listed in order, read back the code, the code counter and the
// locking state, then send the code. HMISTATELOCKING and HMIACCESSCODECOUNTER have Read handling;
// the counter's type is a bare float with format 7.0f and no range. HMIPRIVATECODE is valid only
// under kUnlocked. The three 100% values share one label and differ in unit rule and validity, and
// the corrected volume flow one uses format 5.4f.
constexpr VariableRecord kDisplayAccessParameters[] = {
    {
        .name = "HMILANGUAGE",
        .label = "|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(46, kLanguages),
    },
    {
        .name = "HMIACCESSCODE",
        .label = "|en|ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::ReadWrite,
        .unit = UnitText("|en|"),
        .validity = kAlwaysValid,
        .post_edit_actions = {"rd_HMIACCESSCODE", "rd_HMIACCESSCODECOUNTER", "rd_HMISTATELOCKING",
                              "send_HMIACCESSCODE"},
        .type = Number("4.0f", 0, 9999),
    },
    {
        .name = "HMIPRIVATECODE",
        .label = "|en|DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kUnlocked),
        .type = Number("4.0f", 0, 9999),
    },
    {
        .name = "HMISTATELOCKING",
        .label = "|en|STATUS ACCESS|de|ZUSTAND ZUGRIFF|fr|ACCES ETAT FONCT|it|STATO ACCESSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = Enumeration(3, kAccessStates),
    },
    {
        .name = "HMIACCESSCODECOUNTER",
        .label = "|en|ACCESS CODE CNTR|de|ACCESS CODE CNTR|fr|ACCESS CODE CNTR|it|ACCESS CODE CNTR",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = {.code = host::TypeCode::Float, .display_format = "7.0f"},
    },
    {
        .name = "HMIASSIGNLINE",
        .label = "|en|MASS/VOLUME|de|MASSE/VOLUMEN|fr|MASSIQUE/VOLUMIQUE|it|MASSICA/VOLUMETR",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .post_edit_actions = {"SetOpMode", "send_HMIASSIGNLINE"},
        .type = Enumeration(40, kOperatingModes),
    },
    {
        .name = "HMIASSIGNLINE2",
        .label = "|en|ASSIGN LINE 2|de|ZUORDNUNG ZEILE2|fr|AFFECT.LIGNE 2|it|ASSEGNAZ.LINEA 2",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(167, kSecondLineContents),
    },
    {
        .name = "HMIHUNDREDPERCENTMASSFLOW",
        .label = "|en|100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::MassFlow),
        .validity = ValidWhen(validity::kMassFlowPercentShown),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "HMIHUNDREDPERCENTVOLFLOW",
        .label = "|en|100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::VolumeFlow),
        .validity = ValidWhen(validity::kVolumeFlowPercentShown),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "HMIHUNDREDPERCVALSTDVOLFL",
        .label = "|en|100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::CorrectedVolumeFlow),
        .validity = ValidWhen(validity::kCorrectedVolumeFlowPercentShown),
        .type = Number("5.4f", -1e21, 1e21),
    },
    {
        .name = "HMIFORMAT",
        .label = "|en|FORMAT|de|FORMAT|fr|FORMAT|it|FORMATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kNumberShownOnDisplay),
        .type = Enumeration(4, kNumberFormats),
    },
    {
        .name = "HMIDAMPING",
        .label = "|en|DISPLAY DAMPING|de|DÄMPFUNG ANZEIGE|fr|AMORTISS.AFFICH.|it|SMORZAM. DISPLAY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = kAlwaysValid,
        .type = Number("4.0f", 0, 100),
    },
    {
        .name = "HMILCDCONTRAST",
        .label = "|en|CONTRAST LCD|de|KONTRAST LCD|fr|CONTRASTE LCD|it|CONTRASTO LCD",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|%"),
        .validity = kAlwaysValid,
        .type = Number("4.0f", 10, 100),
    },
    {
        .name = "HMILCDBACKLIGHT",
        .label = "|en|BACKLIGHT|de|BACKLIGHT|fr|BACKLIGHT|it|BACKLIGHT",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|%"),
        .validity = kAlwaysValid,
        .type = Number("4.0f", 0, 100),
    },
    {
        .name = "HMITST",
        .label = "|en|TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHEUR|it|TEST DISPLAY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "HMIDISPLAYTYPE",
        .label = "|en|DISPLAY TYPE|de|DISPLAY TYPE|fr|DISPLAY TYPE|it|DISPLAY TYPE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(4, kDisplayTypes),
    },
};

}  // namespace

// Returns a view of the static table, valid for the whole run, with records in the order written.
// The contrast range of 10 to 100 % excludes 0, while damping and backlight start at 0.
std::span<const VariableRecord> DisplayAccessParameters() {
  return kDisplayAccessParameters;
}

}  // namespace variables::catalogue
