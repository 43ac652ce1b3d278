// The current output.

#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Selector codes are not contiguous: 0, 2 and 5 always, 11 only at administrator access, 84 and 85
// only at service access. kOperatingModes of the display uses the same texts under codes 1, 3, 39
// and 40, so neither table's codes appear in the other.
constexpr EnumEntry kCurrentAssignments[] = {
    {0, texts::kOff},
    {2, texts::kMassFlow},
    {5, texts::kVolumeFlow},
    {.value = 11, .description = texts::kTestPoints, .only_when = &validity::kAdministratorAccess},
    {.value = 84,
     .description = texts::kOscillationFrequency,
     .only_when = &validity::kServiceAccess},
    {.value = 85, .description = texts::kExciterCurrent, .only_when = &validity::kServiceAccess},
};

// Span codes 2, 5, 7 and 9; every entry has English text only, and none carries a condition.
constexpr EnumEntry kCurrentSpans[] = {
    {2, "|en|4-20mA(25mA)HART"},
    {5, "|en|4-20mA HART"},
    {7, "|en|4-20mA HART NAM."},
    {9, "|en|4-20mA HART US"},
};

// Codes 0 and 1 have their own texts in four languages, while 2 and 3 reuse shared texts; no entry
// is conditional.
constexpr EnumEntry kCurrentFailsafeModes[] = {
    {0, "|en|MIN. CURRENT|de|MIN. STROMWERT|fr|COURANT MIN.|it|CORRENTE AL MIN."},
    {1, "|en|MAX. CURRENT|de|MAX. STROMWERT|fr|COURANT MAX.|it|CORRENTE AL MAX."},
    {2, texts::kHoldValue},
    {3, texts::kActualValue},
};

// Code 1 picks the 4 mA trim point and 2 the 20 mA one; CURROUTPADJSEL below holds this choice,
// and variable_names.h names it kTrimSelection.
constexpr EnumEntry kCurrentAdjustPoints[] = {
    {0, texts::kOff},
    {1, "|en|4 mA"},
    {2, "|en|20 mA"},
};

// CURROUTPASSIGN, which variable_names.h names kPrimaryAssignment, is the only record always
// valid. Six others depend on kCurrentOutputAssigned; the 4 mA value needs kCurrentOutputScaled,
// the simulated current kCurrentOutputSimulated, and CURROUTPADJSEL and its value the adjustable
// and adjusting conditions. CURROUTPNOMINALCURR alone has Read handling and the dynamic class,
// with range 0 to 1e21. Simulated and trim currents keep 4 to 25 mA and the time constant 0.01 to
// 100 s, so 0 lies outside it. CURROUTPADJSEL lists its post-edit actions as TrimmCurrOutp1 then
// send_CURROUTPADJSEL.
constexpr VariableRecord kCurrentOutputParameters[] = {
    {
        .name = "CURROUTPASSIGN",
        .label = "|en|ASSIGN CURRENT|de|ZUORDNUNG STROM|fr|AFFECT.SOR.COUR.|it|ASSEGN. CORRENTE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = kAlwaysValid,
        .type = Enumeration(96, kCurrentAssignments),
    },
    {
        .name = "CURROUTPSPAN",
        .label = "|en|CURRENT SPAN|de|STROMBEREICH|fr|GAMME COURANT|it|CAMPO USC.CORREN",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Enumeration(9, kCurrentSpans),
    },
    {
        .name = "CURROUTPASSIGNEDVAL04MA",
        .label = "|en|VALUE 4mA|de|WERT 4mA|fr|VALEUR 4mA|it|VALORE 4mA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::CurrentOutput),
        .validity = ValidWhen(validity::kCurrentOutputScaled),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "CURROUTPASSIGNEDVAL20MA",
        .label = "|en|VALUE 20mA|de|WERT 20mA|fr|VALEUR 20mA|it|VALORE 20mA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::CurrentOutput),
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "CURROUTPTIMECONST",
        .label = "|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONSTANTE TEMPS|it|COSTANTE TEMPO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Number("7.6f", 0.01, 100),
    },
    {
        .name = "CURROUTPFAILSAFEMODE",
        .label = "|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Enumeration(3, kCurrentFailsafeModes),
    },
    {
        .name = "CURROUTPNOMINALCURR",
        .label = "|en|ACTUAL CURRENT|de|ISTWERT STROM|fr|COURANT NOM.|it|CORRENTE NOMIN.",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = UnitText("|en|mA"),
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "CURROUTPSIMMODE",
        .label = "|en|SIMULATION CURR.|de|SIMULATION STROM|fr|SIMUL.COURANT|it|SIMULAZ.CORRENTE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCurrentOutputAssigned),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "CURROUTPSIMVAL",
        .label = "|de|WERT SIMUL.STROM|fr|VALEUR.COUR.SIM.|it|VALORE SIM.CORR.|en|VALUE SIM.CURR.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|mA"),
        .validity = ValidWhen(validity::kCurrentOutputSimulated),
        .type = Number("7.6f", 4, 25),
    },
    {
        .name = "CURROUTPADJSEL",
        .label = "|en|CURRENT ADJUST|de|STROMABGLEICH|fr|ADJUST.COURANT|it|REGOLAZ.CORRENTE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCurrentOutputAdjustable),
        .post_edit_actions = {"TrimmCurrOutp1", "send_CURROUTPADJSEL"},
        .type = Enumeration(2, kCurrentAdjustPoints),
    },
    {
        .name = "CURROUTPADJVAL",
        .label = "|en|VAL.CURR.ADJUST|de|WERT ABGLEICH|fr|AJUST.VALEUR|it|VALORE REGOLAZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|mA"),
        .validity = ValidWhen(validity::kCurrentOutputAdjusting),
        .type = Number("7.6f", 4, 25),
    },
    {
        .name = "CURROUTPMEASURINGMODE",
        .label = "|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kCurrentOutputAdministrator),
        .type = Enumeration(1, kStandardOrSymmetry),
    },
};

}  // namespace

// Returns a view of the static table, so the span stays valid for the whole program, with records
// in the order written above.
std::span<const VariableRecord> CurrentOutputParameters() {
  return kCurrentOutputParameters;
}

}  // namespace variables::catalogue
