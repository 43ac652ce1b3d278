/*
 * Shared enumeration texts, kept as std::string_view constants. Each constant is a chain of
 * "|code|text" pairs giving the English, German, French and Italian wording, in that order. The
 * catalogue's EnumEntry tables point at these constants wherever several parameters offer the same
 * entry, so one wording change here reaches every such table. Each constant is inline constexpr in
 * a header, so it is a single object across all translation units that include it. It views a
 * string literal, which lives for the whole program.
 */
#pragma once

// Enumeration texts that several parameters offer, each written once.

#include <string_view>

namespace variables::catalogue::texts {

// kOff is the code-0 entry of the frequency, pulse, pulse simulation, status input, status output
// and low-flow cut-off tables. Changing its text renames the switched-off choice in all of them at
// once.
inline constexpr std::string_view kOff = "|en|OFF|de|AUS|fr|ARRET|it|INATTIVO";
inline constexpr std::string_view kOn = "|en|ON|de|EIN|fr|MARCHE|it|ATTIVO";
inline constexpr std::string_view kNo = "|en|NO|de|NEIN|fr|NON|it|NO";
inline constexpr std::string_view kYes = "|en|YES|de|JA|fr|OUI|it|SI";
inline constexpr std::string_view kCancel = "|en|CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA";
inline constexpr std::string_view kStart = "|en|START|de|START|fr|DEPART|it|AVVIO";
// kLow and kHigh make up the status input's level table. That table serves both the active level
// and the simulated value, so both store low as 0 and high as 1.
inline constexpr std::string_view kLow = "|en|LOW|de|TIEF|fr|BAS|it|ATTIVO BASSO";
inline constexpr std::string_view kHigh = "|en|HIGH|de|HOCH|fr|HAUT|it|ATTIVO ALTO";
inline constexpr std::string_view kForward = "|en|FORWARD|de|VORWÄRTS|fr|POSITIF|it|NORMALEFRECCIA";
inline constexpr std::string_view kReverse =
    "|en|REVERSE|de|RÜCKWÄRTS|fr|NEGATIF|it|INVERSAINDIETRO";
inline constexpr std::string_view kBalance =
    "|en|BALANCE|de|BILANZ|fr|SORTIE CORRIGEE|it|COMPEN.FLUS.IND.";
inline constexpr std::string_view kStandard = "|en|STANDARD|de|STANDARD|fr|STANDARD|it|STANDARD";
inline constexpr std::string_view kSymmetry =
    "|en|SYMMETRY|de|SYMMETRIE|fr|SYMETRIQUE|it|SIMMETRICO";
inline constexpr std::string_view kMassFlow =
    "|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA";
inline constexpr std::string_view kVolumeFlow =
    "|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR";
inline constexpr std::string_view kCorrectedVolumeFlow =
    "|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD.";
inline constexpr std::string_view kReferenceDensity =
    "|en|REF. DENSITY|de|NORMDICHTE|fr|DENSITE NORMEE|it|DENSITA RIFERIM.";
// kOscillationFrequency and kExciterCurrent appear in two tables under different conditions. The
// frequency output offers them only in service access. The status output also offers each one
// while the display's assigned line shows it.
inline constexpr std::string_view kOscillationFrequency =
    "|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|FREQ. OSCILLAZ.";
inline constexpr std::string_view kExciterCurrent =
    "|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|CORR. ECCITAZ.";
inline constexpr std::string_view kTestPoints =
    "|en|TESTPOINTS|de|TESTPUNKTE|fr|POINTS TEST|it|PUNTI DI PROVA";
// The fallback, hold and actual-value texts are shared by the frequency and pulse failsafe tables.
// Both tables give them the same codes, 0, 2 and 3, so a stored failsafe mode means the same thing
// on either output.
inline constexpr std::string_view kFallbackValue =
    "|en|FALLBACK VALUE|de|RUHEPEGEL|fr|FREQUENCE 0 Hz|it|VALORE PREIMP.";
inline constexpr std::string_view kHoldValue =
    "|en|HOLD VALUE|de|LETZTER WERT|fr|BLOCAGE DERN.VAL|it|ULTIMO VALORE";
inline constexpr std::string_view kActualValue =
    "|en|ACTUAL VALUE|de|AKTUELLER WERT|fr|VAL. INSTANTANEE|it|VALORE ATTUALE";
inline constexpr std::string_view kPassivePositive =
    "|en|PASSIVE/POSITIVE|de|PASSIV-POSITIV|fr|PASSIF / POSITIF|it|PASSIVA/POSITIVA";
inline constexpr std::string_view kPassiveNegative =
    "|en|PASSIVE/NEGATIVE|de|PASSIV-NEGATIV|fr|PASSIF / NEGATIF|it|PASSIVA/NEGATIVA";
inline constexpr std::string_view kNonConductive =
    "|en|NON CONDUCTIVE|de|NICHT LEITEND|fr|NON CONDUCTEUR|it|NON CONDUCEAPER";
inline constexpr std::string_view kConductive =
    "|en|CONDUCTIVE|de|LEITEND|fr|CONDUCTEUR|it|CONDUCE CHIUSO";
inline constexpr std::string_view kNoticeMessage =
    "|en|NOTICE MESSAGE|de|HINWEISMELDUNG|fr|MESSAGE AVERTIS.|it|MESSAGGIO SEGNAL";
inline constexpr std::string_view kFaultMessage =
    "|en|FAULT MESSAGE|de|STöRMELDUNG|fr|MESSAGE DEFAUT|it|MESSAGGIO GUASTO";
inline constexpr std::string_view kCurrentOutput =
    "|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE";
inline constexpr std::string_view kPulseFrequencyOutput =
    "|en|PULS/FREQ.OUT.|de|IMP/FREQ.AUSG.|fr|SORT.PULS/FREQ|it|USCITA IMP/FREQ";
inline constexpr std::string_view kStatusInput =
    "|en|STATUS INPUT|de|STATUSEINGANG|fr|ENTREE AUX.|it|INGRESSO STATO";

}  // namespace variables::catalogue::texts
