// The pulse/frequency output, the status input and the status (relay) output.

#include "variables/catalogue/entry_conditions.h"
#include "variables/catalogue/entry_texts.h"
#include "variables/catalogue/record_helpers.h"
#include "variables/catalogue/runs.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

// Operation modes of the pulse/frequency output, PULSEFREQOUTPOPERATIONMODE: 0 is pulse and 1 is
// frequency. The record is valid only under kPulseFrequencyOutputFitted. The frequency records
// begin with FREQOUTPASSIGN, valid under kFrequencyMode, and the pulse records with
// PULSEOUTPASSIGN, valid under kPulseMode.
constexpr EnumEntry kPulseFrequencyModes[] = {
    {0, "|en|PULSE|de|IMPULS|fr|IMPULSION|it|IMPULSO"},
    {1, "|en|FREQUENCY|de|FREQUENZ|fr|FREQUENCE|it|FREQUENZA"},
};

// Quantities a frequency output can be assigned to. The codes are sparse and are not table
// positions: the fourth entry has code 6, and the last two have 77 and 78. Codes 77 (oscillation
// frequency) and 78 (exciter current) are offered only in service access. The record's first
// argument, 78, equals the highest code. The pulse table reuses codes 0, 2, 5 and 6 for the same
// texts, so a new entry here needs a code that doesn't clash with those.
constexpr EnumEntry kFrequencyAssignments[] = {
    {0, texts::kOff},
    {2, texts::kMassFlow},
    {5, texts::kVolumeFlow},
    {6, texts::kCorrectedVolumeFlow},
    {7, "|en|DENSITY|de|DICHTE|fr|DENSITE|it|DENSITA"},
    {8, texts::kReferenceDensity},
    {9, "|en|TEMPERATURE|de|TEMPERATUR|fr|TEMPERATURE|it|TEMPERATURA"},
    {.value = 77,
     .description = texts::kOscillationFrequency,
     .only_when = &validity::kServiceAccess},
    {.value = 78, .description = texts::kExciterCurrent, .only_when = &validity::kServiceAccess},
};

// Output signal choices shared by FREQOUTPSIGNAL and PULSEOUTPSIGNAL. Both outputs store
// passive/positive as 0 and passive/negative as 1, so editing this table changes both records
// together.
constexpr EnumEntry kOutputSignals[] = {
    {0, texts::kPassivePositive},
    {1, texts::kPassiveNegative},
};

// Failsafe modes of the frequency output, used by FREQOUTPFAILSAFEMODE, whose first argument, 3,
// equals the highest code. Only this table has code 1, the failsafe level. The related
// FREQOUTPFAILSAFEVAL record follows its own validity rule, kFrequencyFailsafeValue, and takes 0
// to 1250 Hz.
constexpr EnumEntry kFrequencyFailsafeModes[] = {
    {0, texts::kFallbackValue},
    {1, "|en|FAILSAFE LEVEL|de|STÖRPEGEL|fr|NIVEAU DEFAUT|it|LIVELLO SICUREZ."},
    {2, texts::kHoldValue},
    {3, texts::kActualValue},
};

// Pulse assignments are a subset of the frequency assignments and keep their codes: off 0, mass
// flow 2, volume flow 5, corrected volume flow 6. A stored value therefore names the same quantity
// on both outputs. Density, temperature and the service-only diagnostics have no entry here.
// PULSEOUTPASSIGN's first argument, 6, equals the highest code.
constexpr EnumEntry kPulseAssignments[] = {
    {0, texts::kOff},
    {2, texts::kMassFlow},
    {5, texts::kVolumeFlow},
    {6, texts::kCorrectedVolumeFlow},
};

// Failsafe modes of the pulse output. The codes match the frequency table with code 1 left out, so
// fallback is 0, hold is 2 and actual value is 3. Each code present in both tables names the same
// mode on both outputs.
constexpr EnumEntry kPulseFailsafeModes[] = {
    {0, texts::kFallbackValue},
    {2, texts::kHoldValue},
    {3, texts::kActualValue},
};

// Measuring modes of FREQOUTPMEASURINGMODE. STANDARD (0) has no condition. SYMMETRY (1) is offered
// only while is_FreqSymmetry equals 1, a flag the record's pre-edit action "IsFreqSymmetry" works
// out just before the user edits. The record also sets steps to kActionsBeforeHandlingSteps, and
// no other record in this file sets steps or pre-edit actions.
constexpr EnumEntry kFrequencyMeasuringModes[] = {
    {0, texts::kStandard},
    {.value = 1, .description = texts::kSymmetry, .only_when = &kFrequencySymmetryAllowed},
};

// Simulation modes for the pulse output, PULSEOUTPSIMMODE, valid under kPulseSimulationAvailable:
// off 0, countdown 1, continuously 2. The record's first argument, 2, equals the highest code. The
// simulated value PULSEOUTPSIMVAL is formatted "5.0f", ranges from 0 to 10000, and is valid only
// under kPulseOutputSimulated.
constexpr EnumEntry kPulseSimulationModes[] = {
    {0, texts::kOff},
    {1, "|en|COUNTDOWN|de|ABZÄHLEND|fr|COMPTE A REBOUR|it|CONTA INDIETRO"},
    {2, "|en|CONTINUOUSLY|de|KONTINUIERLICH|fr|CONTINUEL|it|CONTINUO"},
};

// Status input assignments, offered while kStatusInputFitted holds. TEST DISPLAY (3) is offered
// only with administrator access; the other four entries carry no condition. The active level and
// the minimum pulse width (20 to 100 ms) are valid only under kStatusInputAssigned. The simulation
// switch follows kStatusInputSimulatable, and its value follows kStatusInputSimulated.
constexpr EnumEntry kStatusInputAssignments[] = {
    {0, texts::kOff},
    {1, "|en|RESET TOTAL.1|de|RESET ZÄHLER 1|fr|RAZ TOTALIS. 1|it|RESET TOTALIZZ.1"},
    {2, "|en|POS. ZERO RETURN|de|MESSWERTUNTERDR.|fr|BLOCAGE MESURE|it|SISTEMA InATTESA"},
    {.value = 3,
     .description = "|en|TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHEUR|it|TEST DISPLAY",
     .only_when = &validity::kAdministratorAccess},
    {4, "|en|ZEROPOINT ADJ.|de|NULLPUNKT ABGL.|fr|AJUSTEMENT ZERO|it|CORR.STATIC.ZERO"},
};

// Low and high levels of the status input, shared by STATEINPACTIVELEVEL and the simulated value
// STATEINPSIMVAL. A simulated level is therefore stored with the same codes, 0 for low and 1 for
// high.
constexpr EnumEntry kInputLevels[] = {
    {0, texts::kLow},
    {1, texts::kHigh},
};

constexpr EnumEntry kStatusOutputAssignments[] = {
    {0, texts::kOff},
    {1, texts::kOn},
    {2, texts::kFaultMessage},
    {3, texts::kNoticeMessage},
    {4, "|en|FAULT & NOTICE|de|STöR&HINWEISMELD|fr|DEFAUT / AVERT.|it|GUASTO / INDICAZ"},
    {.value = 5,
     .description = "|en|EMPTY PIPE DET.|de|MSÜ|fr|DET.PRES.PRODUIT|it|RILEV.TUBO VUOTO",
     .only_when = &validity::kEmptyPipeDetectionOn},
    {6, "|en|FLOW DIRECTION|de|DURCHFL.RICHTUNG|fr|SENS DE PASSAGE|it|DIREZIONE FLUSSO"},
    {.value = 7,
     .description =
         "|en|LIMIT MASS FLOW|de|GRENZW.MASSEFL.|fr|SEUIL DEBIT MASS|it|SOGLIA PORT.MASS",
     .only_when = &validity::kMassFlowShown},
    {.value = 8,
     .description =
         "|en|LIMIT VOL. FLOW|de|GRENZWERT VOL.FL|fr|SEUIL DEBIT VOL.|it|SOGLIA PORT.VOL.",
     .only_when = &validity::kVolumeFlowShown},
    {.value = 14,
     .description =
         "|en|LIMIT COR.VOL.FL|de|GRZW.NORMVOL.FL.|fr|SEUIL Q.VOL.STD.|it|SOGL.POR.VOL.STD",
     .only_when = &validity::kCorrectedVolumeMode},
    {.value = 16,
     .description = "|en|LIM.REF.DENSITY|de|GRZW.NORMDICHTE|fr|LIM.REF.DENSITY|it|SOGLIA DENS.RIF.",
     .only_when = &validity::kCorrectedVolumeMode},
    {.value = 110,
     .description = texts::kOscillationFrequency,
     .only_when = &kOscillationFrequencyShown},
    {.value = 111, .description = texts::kExciterCurrent, .only_when = &kExciterCurrentShown},
};

// Switch states shared by the read-only STATERELOUTPNOMINALSTATE and the simulated
// STATERELOUTPSIMVAL. Both give non-conductive code 0 and conductive code 1, so an actual state
// and a simulated state read the same way.
constexpr EnumEntry kSwitchStates[] = {
    {0, texts::kNonConductive},
    {1, texts::kConductive},
};

// The 33 output and input records, in array order. Among FREQOUTPENDFREQ to FREQOUTPSIMVAL, most
// records follow kFrequencyOutputAssigned. The exceptions are the start value
// (kFrequencyOutputScaled), the failsafe value (kFrequencyFailsafeValue) and the simulated
// frequency (kFrequencyOutputSimulated). Only the actual frequency and the actual status are
// read-only, and those two carry kDynamic. Units are either fixed texts (Hz, ms, s) or a UnitRule,
// which the start and end values, the pulse value and the ON/OFF values use. Both measuring-mode
// records need kAdministratorWithPulseFrequencyOutput. The end frequency ranges from 2 to 1000 Hz,
// and the pulse width from 0.5 to 2000 ms.
constexpr VariableRecord kOutputInputParameters[] = {
    {
        .name = "PULSEFREQOUTPOPERATIONMODE",
        .label = "|en|OPERATION MODE|de|BETRIEBSART|fr|TYPE COMPTAGE|it|MODO OPERATIVO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseFrequencyOutputFitted),
        .type = Enumeration(1, kPulseFrequencyModes),
    },
    {
        .name = "FREQOUTPASSIGN",
        .label = "|en|ASSIGN FREQUENCY|de|ZUORDNG.FREQUENZ|fr|AFFECT. FREQ.|it|ASSEGN.FREQUENZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kFrequencyMode),
        .type = Enumeration(78, kFrequencyAssignments),
    },
    {
        .name = "FREQOUTPENDFREQ",
        .label = "|en|END VALUE FREQ|de|ENDFREQUENZ|fr|FREQUENCE MAX|it|FONDO SCALA FRE.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Number("7.6f", 2, 1000),
    },
    {
        .name = "FREQOUTPSTARTVAL",
        .label = "|en|VALUE f LOW|de|WERT f MIN|fr|VAL. FREQ. MIN|it|FREQUENZA AL MIN",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::FrequencyOutput),
        .validity = ValidWhen(validity::kFrequencyOutputScaled),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "FREQOUTPENDVAL",
        .label = "|en|VALUE f HIGH|de|WERT f MAX|fr|VAL. FREQ. MAX|it|FREQUENZA AL MAX",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::FrequencyOutput),
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "FREQOUTPSIGNAL",
        .label = "|en|OUTPUT SIGNAL|de|AUSGANGSSIGNAL|fr|SIGNAL DE SORTIE|it|SEGNALE USCITA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Enumeration(1, kOutputSignals),
    },
    {
        .name = "FREQOUTPTIMECONST",
        .label = "|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONSTANTE TEMPS|it|COSTANTE TEMPO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Number("5.2f", 0, 100),
    },
    {
        .name = "FREQOUTPFAILSAFEMODE",
        .label = "|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Enumeration(3, kFrequencyFailsafeModes),
    },
    {
        .name = "FREQOUTPFAILSAFEVAL",
        .label = "|en|FAILSAFE VALUE|de|WERT STÖRPEGEL|fr|VALEUR SI DEF.|it|VALORE FAILSAFE",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kFrequencyFailsafeValue),
        .type = Number("7.6f", 0, 1250),
    },
    {
        .name = "FREQOUTPNOMINALVAL",
        .label = "|en|ACTUAL FREQ.|de|ISTWERT FREQ.|fr|LECTURE FREQ.|it|FREQ.ATTUALE",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "FREQOUTPSIMMODE",
        .label = "|en|SIMULATION FREQ.|de|SIMULATION FREQ.|fr|SIMUL.FREQUENCE|it|SIMULAZ.FREQUENZ",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kFrequencyOutputAssigned),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "FREQOUTPSIMVAL",
        .label = "|en|VALUE SIM.FREQ.|de|WERT SIMUL.FREQ|fr|FREQ. SIMULEE|it|VALORE SIM.FREQ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|Hz"),
        .validity = ValidWhen(validity::kFrequencyOutputSimulated),
        .type = Number("7.6f", 0, 1250),
    },
    {
        .name = "PULSEOUTPASSIGN",
        .label = "|en|ASSIGN PULSE|de|ZUORDNG.IMPULS|fr|ASSIGN PULSE|it|ASSEGN.IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseMode),
        .type = Enumeration(6, kPulseAssignments),
    },
    {
        .name = "PULSEOUTPVAL",
        .label = "|en|PULSE VALUE|de|IMPULSWERTIGKEIT|fr|VALEUR IMPULSION|it|VALORE IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::PulseValue),
        .validity = ValidWhen(validity::kPulseOutputAssigned),
        .type = Number("7.6f", 0, 1e21),
    },
    {
        .name = "PULSEOUTPWIDTH",
        .label = "|en|PULSE WIDTH|de|IMPULSBREITE|fr|DUREE IMPULSION|it|AMPIEZZA IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|ms"),
        .validity = ValidWhen(validity::kPulseOutputAssigned),
        .type = Number("7.6f", 0.5, 2000),
    },
    {
        .name = "PULSEOUTPSIGNAL",
        .label = "|en|OUTPUT SIGNAL|de|AUSGANGSSIGNAL|fr|SIGNAL DE SORTIE|it|SEGNALE USCITA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseOutputAssigned),
        .type = Enumeration(1, kOutputSignals),
    },
    {
        .name = "PULSEOUTPFAILSAFEMODE",
        .label = "|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseOutputAssigned),
        .type = Enumeration(3, kPulseFailsafeModes),
    },
    {
        .name = "FREQOUTPMEASURINGMODE",
        .steps = kActionsBeforeHandlingSteps,
        .label = "|en|FREQUENCY|de|FREQUENZ|fr|FREQUENCE|it|FREQUENZA",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorWithPulseFrequencyOutput),
        .pre_edit_actions = {"IsFreqSymmetry"},
        .type = Enumeration(1, kFrequencyMeasuringModes),
    },
    {
        .name = "PULSEOUTPMEASURINGMODE",
        .label = "|en|PULSE|de|IMPULS|fr|IMPULSION|it|IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kAdministratorWithPulseFrequencyOutput),
        .type = Enumeration(1, kStandardOrSymmetry),
    },
    {
        .name = "PULSEOUTPSIMMODE",
        .label = "|en|SIMULATION PULSE|de|SIMULATION IMP.|fr|SIMUL. IMPULS.|it|SIMULAZ. IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseSimulationAvailable),
        .type = Enumeration(2, kPulseSimulationModes),
    },
    {
        .name = "PULSEOUTPSIMVAL",
        .label = "|en|VALUE SIM. PULSE|de|WERT SIM. IMPULS|fr|VALEUR SIM. IMP.|it|VALORE SIM.IMPUL",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kPulseOutputSimulated),
        .type = Number("5.0f", 0, 10000),
    },
    {
        .name = "STATEINPASSIGN",
        .label = "|en|ASSIGN STATUS IN|de|ZUORD.STATUSEING|fr|AFFECT.ENTR.AUX.|it|ASS.INGRES.STATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kStatusInputFitted),
        .type = Enumeration(7, kStatusInputAssignments),
    },
    {
        .name = "STATEINPACTIVELEVEL",
        .label = "|en|ACTIVE LEVEL|de|AKTIVER PEGEL|fr|NIVEAU ACTIVATI.|it|LIVELLO ATTIVO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kStatusInputAssigned),
        .type = Enumeration(1, kInputLevels),
    },
    {
        .name = "STATEINPMINPULSEWIDTH",
        .label = "|en|MIN.PULSE WIDTH|de|MIN.PULSBREITE|fr|LARG.IMPULS.MINI|it|MIN.AMP.IMPULSO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|ms"),
        .validity = ValidWhen(validity::kStatusInputAssigned),
        .type = Number("7.6f", 20, 100),
    },
    {
        .name = "STATEINPSIM",
        .label = "|en|SIM. STATUS IN|de|SIMUL.STATUSEING|fr|SIM. ENTREE AUX.|it|SIM.INGRES.STATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kStatusInputSimulatable),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "STATEINPSIMVAL",
        .label = "|en|VAL.SIM.STAT.IN|de|WERT SIM.ST.EING|fr|VAL.SIM ENT.ETAT|it|SIMUL.INGR.STATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kStatusInputSimulated),
        .type = Enumeration(1, kInputLevels),
    },
    {
        .name = "STATERELOUTPASSIGN",
        .label = "|en|ASSIGN STATUS|de|ZUORDNUNG STATUS|fr|AFFECT.SORT.ETAT|it|ASSEGNAZ. STATO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kRelayOutputFitted),
        .type = Enumeration(271, kStatusOutputAssignments),
    },
    {
        .name = "STATERELOUTPVALON",
        .label = "|en|ON-VALUE|de|EINSCHALTPUNKT|fr|POINT ENCLENCH|it|VALORE ECCITAZ.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::StatusOutputOn),
        .validity = ValidWhen(validity::kRelaySwitchOnValue),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "STATERELOUTPVALOFF",
        .label = "|en|OFF-VALUE|de|AUSSCHALTPUNKT|fr|POINT DECLENCH|it|VALORE DISECCIT.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = ByRule(UnitRule::StatusOutputOff),
        .validity = ValidWhen(validity::kRelaySwitchOffValue),
        .type = Number("7.6f", -1e21, 1e21),
    },
    {
        .name = "STATERELOUTPTIMECONST",
        .label = "|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONSTANTE TEMPS|it|COSTANTE TEMPO",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .unit = UnitText("|en|s"),
        .validity = ValidWhen(validity::kRelayTimeConstant),
        .type = Number("5.2f", 0, 100),
    },
    {
        .name = "STATERELOUTPNOMINALSTATE",
        .label = "|en|ACTUAL STATUS|de|ISTZUST.STATUS|fr|ET. SORTIE ETAT|it|USCITA STATO V.N",
        .classes = {kDeviceParameter, kDynamic},
        .handling = HandlingRule::Read,
        .validity = ValidWhen(validity::kRelayAssigned),
        .type = Enumeration(1, kSwitchStates),
    },
    {
        .name = "STATERELOUTPSIMMODE",
        .label = "|en|SIM.SWITCH POINT|de|SIMUL.SCHALTPKT|fr|SIM.POINT COMMUT|it|SIMULAZ. COMMUT.",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kRelayAssigned),
        .type = Enumeration(1, kOffOn),
    },
    {
        .name = "STATERELOUTPSIMVAL",
        .label = "|en|VAL.SIM.SWIT.PNT|de|WERT SIM.SCHALTP|fr|VAL.SIM.SWIT.PNT|it|VAL.SIM.SWIT.PNT",
        .classes = {kDeviceParameter},
        .handling = HandlingRule::Unlocked,
        .validity = ValidWhen(validity::kRelaySimulated),
        .type = Enumeration(1, kSwitchStates),
    },
};

}  // namespace

// Hands out every output and input record as a read-only span, in array order. The array has
// static storage duration, so the span stays valid for the whole program.
std::span<const VariableRecord> OutputInputParameters() {
  // The span takes its size from the array's bound, 33 records here. Adding a record to the array
  // is enough for callers to see it.
  return kOutputInputParameters;
}

}  // namespace variables::catalogue
