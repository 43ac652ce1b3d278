// Version information of the device, its sensor, amplifier and input/output module.

#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

constexpr EnumEntry kLanguageGroups[] = {
    {0, "|en|UNKNOWN"},
    {1, "|en|WEST EU / USA"},
    {2, "|en|EAST EU / SCAND."},
    {3, "|en|ASIA"},
};

constexpr EnumEntry kInputOutputTypes[] = {
    {0, "|en|UNKNOWN|de|UNBEKANNT|fr|INCONNUE|it|SCONOSCIUTO"},
    {1, "|en|PROFIBUS DP"},
    {2, "|en|PROFIBUS PA"},
    {3, "|en|FF MODULE"},
    {4, texts::kCurrentOutput},
    {5, texts::kPulseFrequencyOutput},
    {6, "|en|STATUS/REL.OUT.|de|STATUS/REL.AUSG|fr|SORTIE REL/ETAT|it|STATO USC.RELE"},
    {7, texts::kStatusInput},
    {8, "|en|CURRENT INPUT|de|STROMEINGANG|fr|ENTREE COURANT|it|INGRES.CORRENTE"},
    {9, "|en|I/O Lumeno23"},
    {10, "|en|I/O X0"},
    {11, "|en|I/O X3"},
};

constexpr EnumEntry kInputOutputRevisions[] = {
    {0, "|en|no IO"},       {1, "|en|V1.00.XX"},    {2, "|en|V1.01.XX"},
    {3, "|en|V1.02.XX"},    {4, "|en|V1.03.XX"},    {5, "|en|V1.04.XX"},
    {6, "|en|Unknown (6)"}, {7, "|en|Unknown (7)"}, {8, "|en|Unknown (8)"},
};

constexpr VariableRecord kVersionInfoParameters[] = {
    {
        .name = "VERSIONINFODEVICENAME",
        .label = "|en|DEVICE NAME",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFODEVICEFAMILY",
        .label = "|en|DEVICE FAMILY",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("5.0f", 0, 1000),
    },
    {
        .name = "VERSIONINFODEVICETYPE",
        .label = "|en|DEVICE TYPE|de|DEVICE TYPE|fr|DEVICE TYPE|it|DEVICE TYPE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("5.0f", 0, 1000),
    },
    {
        .name = "VERSIONINFODEVICEPRODID",
        .label = "|en|SERIAL NUMBER|de|SERIENNUMMER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOSENSTYPE",
        .label = "|en|SENSOR TYPE|de|SENSOR TYPE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOSENSHWREV",
        .label = "|en|HW-REV. SENSOR|de|HW-REV.AUFNEHMER",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOSENSHWID",
        .label = "|en|HW-IDENT. SENSOR|de|HW-IDENT. SENSOR",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOSENSPRODID",
        .label = "|en|PROD-NO. SENSOR|de|PROD-NR.AUFNEHMR",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOSENSDATSWREV",
        .label = "|en|SW-REV. S-DAT|de|SW-REV. S-DAT",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPHWREV",
        .label = "|en|HW-REV. AMP.|de|HW-REV. VERSTÄR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPHWID",
        .label = "|en|HW-IDENT. AMP.|de|HW-IDENT. AMP.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPSWREV",
        .label = "|en|SW-REV. AMP.|de|SW-REV. VERSTÄR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPSWID",
        .label = "|en|SW-IDENT. AMP.|de|SW-IDENT. AMP.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPPRODID",
        .label = "|en|PROD-NO. AMP.|de|PROD-NR.VERSTÄR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(16),
    },
    {
        .name = "VERSIONINFOAMPLANGUAGEGROUP",
        .label = "|en|LANGUAGE GROUP|de|LANGUAGE GROUP",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = Enumeration(3, kLanguageGroups),
    },
    {
        .name = "VERSIONINFOINPOUTPTYPE",
        .label = "|en|I/O TYPE|de|A/E TYP|fr|TYPE E/S|it|TIPO I/O",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = Enumeration(11, kInputOutputTypes),
    },
    {
        .name = "VERSIONINFOINPOUTPHWREV",
        .label = "|en|HW-REV. I/O|de|HW-REV. A/E",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(17),
    },
    {
        .name = "VERSIONINFOINPOUTPHWID",
        .label = "|en|HW-IDENT. I/O|de|HW-IDENT. I/O",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(17),
    },
    {
        .name = "VERSIONINFOINPOUTPSWREV",
        .label = "|en|SW-REV. I/O|de|SW-REV. A/E",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = AsciiText(17),
    },
    {
        .name = "VERSIONINFOINPOUTPSWID",
        .label = "|en|SW-IDENT. I/O|de|SW-IDENT. I/O",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(17),
    },
    {
        .name = "VERSIONINFOINPOUTPPRODID",
        .label = "|en|PROD-NO. I/O|de|PROD-NR. A/E",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kServiceOrAdministratorAccess),
        .type = AsciiText(17),
    },
    {
        .name = "VERSIONINFOIOSWREV",
        .label = "|en|SW-REV. I/O|de|SW-REV. A/E",
        .classes = {kIdentification},
        .handling = HandlingRule::Read,
        .validity = kAlwaysValid,
        .type = Enumeration(8, kInputOutputRevisions),
    },
};

}  // namespace

std::span<const VariableRecord> VersionInfoParameters() {
  return kVersionInfoParameters;
}

}  // namespace variables::catalogue
