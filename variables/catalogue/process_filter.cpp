// Process settings (low-flow cut-off, empty-pipe detection, density adjustment) and the
// signal filters.

#include "variables/catalogue/entry_conditions.h"
#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Quantities the low-flow cut-off can act on, used by PROCPARAASSIGNLOWFLOW, which is always
// valid. Here mass, volume and corrected volume flow are 1, 2 and 3, whereas the output tables in
// outputs_inputs.cpp give the same texts codes 2, 5 and 6. A code therefore can't be copied from
// one table to the other. The on-value (UnitRule::LowFlowCutOff) and the off-value (0 to 100 %)
// are valid only under kLowFlowCutOffAssigned.
constexpr EnumEntry kLowFlowAssignments[] = {
    {0, texts::kOff},
    {1, texts::kMassFlow},
    {2, texts::kVolumeFlow},
    {3, texts::kCorrectedVolumeFlow},
};

// Cancel 0 and start 1, both unconditional, used by the zero-point adjustment
// PROCPARAZEROPOINTADJ, which is always valid. The zero point itself, PROCPARAZEROPOINT, is a
// separate record. It is valid only under kZeroPointAdjustOn and uses HandlingRule::Administrator
// rather than Unlocked.
constexpr EnumEntry kCancelOrStart[] = {
    {0, texts::kCancel},
    {1, texts::kStart},
};

// The same codes as kCancelOrStart, but START (1) is offered only while kDensitySetValueInWindow
// holds. That requires the measured density to be above 0 and PROCPARADENSITYSETVAL to lie between
// 0.9 and 1.1 times it, both ends included. For example, a measured density of 1000 gives a window
// of 900 to 1100: a set value of 1100 offers START, and 1101 does not. With a measured density of
// 0, START is never offered.
constexpr EnumEntry kFluidMeasurementSteps[] = {
    {0, texts::kCancel},
    {.value = 1, .description = texts::kStart, .only_when = &kDensitySetValueInWindow},
};

// START of the density adjustment is offered only once PROCPARAMEASUREFLUID equals 1
// (kFluidMeasurementStarted). The steps therefore run in order: a set value inside the window,
// then the fluid measurement started, then the adjustment. CANCEL (0) carries no condition, so it
// stays available at every step.
constexpr EnumEntry kDensityAdjustSteps[] = {
    {0, texts::kCancel},
    {.value = 1, .description = texts::kStart, .only_when = &kFluidMeasurementStarted},
};

// The 33 process and filter records, in array order. PROCPARADENSITYSETVAL is the only record
// whose type is spelled out field by field: a Float with "7.6f" for both display and edit formats.
// Its min and max are the ScaledValue bounds kDensityWindowLow and kDensityWindowHigh, which move
// with MEASVARDENSITY, and it uses HandlingRule::Density. The empty-pipe values use the density
// unit rule and, like the 1 to 60 s response time, need kEmptyPipeDetectionOn. Restoring the
// original is always valid, but storing it needs administrator access, as does every filter
// record. Filter bandwidths range from 0 to 1e21 Hz, and CHAR and ORDER values from 0 to 9999.
constexpr VariableRecord kProcessFilterParameters[] = {
    {
        .name = "PROCPARAASSIGNLOWFLOW",
        .label = "|en|ASSIGN LF-CUTOFF|de|ZUORD.SCHLEICHM.|fr|AFFEC.DEBI.FUITE|it|ASS.TAG.BAS.POR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(3, kLowFlowAssignments),
    },
    {
        .name = "PROCPARALOWFLOWCUTONVAL",
        .label = "|en|ON-VAL.LF-CUTOFF|de|EINPKT SCHLEICHM|fr|VAL.ON.DEBI.FUIT|it|VAL.ECC.T.B.POR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::LowFlowCutOff),
        .validity = ValidWhen(validity::kLowFlowCutOffAssigned),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "PROCPARALOWFLOWCUTHYST",
        .label = "|en|OFFVAL.LF-CUTOFF|de|AUSPKT SCHLEICHM|fr|VAL.OFF DEBI.FUI|it|VAL.DISEC.T.B.P.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|%"),
        .validity = ValidWhen(validity::kLowFlowCutOffAssigned),
        .type = Number("7.6f", 0, 100),
    },
    {
        .name = "PROCPARAEPD",
        .label = "|en|EMPTY PIPE DET.|de|MSÜ|fr|DET.PRES.PRODUIT|it|RILEV.TUBO VUOTO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "PROCPARAEPDEMPTYADJUST",
        .label = "|en|EPD VALUE LOW|de|MSÜ WERT TIEF|fr|EPD VALUE LOW|it|EPD VALUE LOW",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::Density),
        .validity = ValidWhen(validity::kEmptyPipeDetectionOn),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "PROCPARAEPDFULLADJUST",
        .label = "|en|EPD VALUE HIGH|de|MSÜ WERT HOCH|fr|EPD VALUE HIGH|it|EPD VALUE HIGH",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::Density),
        .validity = ValidWhen(validity::kEmptyPipeDetectionOn),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "PROCPARAEPDRESPONSETIME",
        .label = "|en|EPD RESPONSETIME|de|MSÜ ANSPRECHZEIT|fr|TPS.REPONSE DPP|it|TEMPO RISP.TUB.V",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = ValidWhen(validity::kEmptyPipeDetectionOn),
        .type = Number("7.6f", 1, 60),
    },
    {
        .name = "PROCPARAFIXREFDENSITY",
        .label = "|en|FIX. REF.DENSITY|de|FIXE NORMDICHTE|fr|DENSITE FIXE STD|it|DENS.RIFER.FISSA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::ReferenceDensity),
        .validity = ValidWhen(validity::kCorrectedVolumeMode),
        .type = Number("5.4f", 0, 1e21),
    },
    {
        .name = "PROCPARAZEROPOINTADJ",
        .label = "|en|ZEROPOINT ADJUST|de|NULLPUNKT ABGL.|fr|AJUSTEMENT ZERO|it|CORR.STATIC.ZERO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kCancelOrStart),
    },
    {
        .name = "PROCPARAZEROPOINT",
        .label = "|en|ZEROPOINT|de|NULLPUNKT|fr|ZERO|it|PUNTO DI ZERO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Administrator,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kZeroPointAdjustOn),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "PROCPARADENSITYSETVAL",
        .label = "|en|DENSITY SET VAL|de|SOLLWERT DICHTE|fr|DENSITY SET VAL|it|DENSITY SET VAL",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Density,
        .unit = ByRule(UnitRule::Density),
        .validity = kAlwaysValid,
        .type = {.code = host::TypeCode::Float,
                 .display_format = "7.6f",
                 .edit_format = "7.6f",
                 .min = kDensityWindowLow,
                 .max = kDensityWindowHigh},
    },
    {
        .name = "PROCPARAMEASUREFLUID",
        .label = "|en|MEASURE FLUID|de|MESSST.AUSMESSEN|fr|MEASURE FLUID|it|MEASURE FLUID",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kFluidMeasurementSteps),
    },
    {
        .name = "PROCPARADENSITYADJ",
        .label = "|en|DENSITY ADJUST|de|DICHTEABGLEICH|fr|DENSITE AJUST.|it|CORREZ.DENSITA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kDensityAdjustSteps),
    },
    {
        .name = "PROCPARARESTOREORIG",
        .label = "|en|RESTORE ORIGINAL|de|ORIG.WIEDERHERST|fr|RESTORE ORIGINAL|it|RESTORE ORIGINAL",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(1, kNoYes),
    },
    {
        .name = "PROCPARASTOREORIG",
        .label = "|en|STORE ORIGINAL|de|STORE ORIGINAL|fr|STORE ORIGINAL|it|STORE ORIGINAL",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Enumeration(1, kNoYes),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHBP1",
        .label = "|en|CUTOFF BP1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHLP1",
        .label = "|en|CUTOFF LP 1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHLP3",
        .label = "|en|CUTOFF LP 3",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHLP4",
        .label = "|en|CUTOFF LP 4",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHLP5",
        .label = "|en|CUTOFF LP 5",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARABANDWIDTHLP6",
        .label = "|en|CUTOFF LP 6",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FILTERCORIOLISPARACHARBP1",
        .label = "|en|CHAR BP 1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARACHARLP1",
        .label = "|en|CHAR LP 1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARACHARLP3",
        .label = "|en|CHAR LP 3",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARACHARLP4",
        .label = "|en|CHAR LP 4",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARACHARLP5",
        .label = "|en|CHAR LP 5",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARACHARLP6",
        .label = "|en|CHAR LP 6",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERBP1",
        .label = "|en|ORDER BP 1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERLP1",
        .label = "|en|ORDER LP 1",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERLP3",
        .label = "|en|ORDER LP 3",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERLP4",
        .label = "|en|ORDER LP 4",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERLP5",
        .label = "|en|ORDER LP 5",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
    {
        .name = "FILTERCORIOLISPARAORDERLP6",
        .label = "|en|ORDER LP 6",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|"),
        .validity = ValidWhen(validity::kAdministratorAccess),
        .type = Number("7.6f", 0, 9999),
    },
};

}  // namespace

// Hands out every process and filter record as a read-only span, in array order. The array has
// static storage duration, so the span stays valid for the whole program.
std::span<const VariableRecord> ProcessFilterParameters() {
  // The span takes its size from the array's bound, 33 records here, so adding a filter or process
  // record to the array needs no other change for it to appear.
  return kProcessFilterParameters;
}

}  // namespace variables::catalogue
