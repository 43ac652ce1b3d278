/*
 * Builds the constant table of method records that Methods returns, in registration order. Most
 * records come from three helpers. Send and Read make single-parameter transfers that
 * TransferOneParameter runs, with the command kept in BodyData. TotalizerUnit makes a record whose
 * body copies a system unit into a totalizer unit. The remaining records name their own body from
 * bodies.h, and only the trim and the toolchain's flag reset carry help texts.
 */
#include "methods/bodies.h"
#include "methods/method_record.h"
#include "variables/validity_rules.h"

namespace methods {
namespace {

// Every transfer record uses one of these two labels, so transfer methods differ only in name and
// parameter.
constexpr std::string_view kSendToDevice = "SEND_TO_DEVICE11";
constexpr std::string_view kReadFromDevice = "READ_FROM_DEVICE11";

// A method that moves one parameter to or from the device.
constexpr MethodRecord Send(std::string_view name, std::string_view parameter) {
  // The command is stored in the record, and the shared transfer body reads it from BodyData.
  return {.name = name,
          .label = kSendToDevice,
          .class_flag = kTransferMethod,
          .body = TransferOneParameter,
          .data = {.parameter = parameter, .command = kWriteMemberOfArray}};
}
constexpr MethodRecord Read(std::string_view name, std::string_view parameter) {
  return {.name = name,
          .label = kReadFromDevice,
          .class_flag = kTransferMethod,
          .body = TransferOneParameter,
          .data = {.parameter = parameter, .command = kReadMemberOfArray}};
}
// A method that gives a totalizer the unit of the system unit `source`.
constexpr MethodRecord TotalizerUnit(std::string_view name, std::string_view source,
                                     std::string_view totalizer_unit) {
  // Only parameter and source are filled in; command keeps its default of 0.
  return {.name = name,
          .label = name,
          .class_flag = kProcedureMethod,
          .body = CopyTotalizerUnit,
          .data = {.parameter = totalizer_unit, .source = source}};
}

// This is the label of return_to_normal, which TrimmCurrOutp1 adds as its abort method; the record
// has no class flag, so its host flags stay untouched.
constexpr std::string_view kReturnToNormalLabel =
    "Aborting return to normal"
    "|fr|Abandon retour norm"
    "|de|Abbruch Rückk. zu normal"
    "|kt|no-marumo-doni modosimasu";

// Segments after the |fr|, |de| and |kt| markers are further language forms of the same text, as
// in the labels.
constexpr std::string_view kTrimHelp =
    "Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external "
    "reference at the operating endpoints of the Analog Output."
    "|fr|Ajustage de sortie analogique- Permet l'étalonnage d'une sortie analogique sélectionnée "
    "par rapport à une référence externe aux limites de la plage de fonctionnement de la sortie "
    "analogique."
    "|de|Digital zu Analog Abgleich- ermöglicht die Einstellung eines gewählten Analogausgangs mit "
    "einem Referenznormal an den Endpunkten des analogen Ausgangs."
    "|kt|.b.D/A .e.torimu (dezitaru/anarogu torimu) - opere-thinngu enndopoinntonitaisuru "
    "anarogusyuturyokuto gaibusizikeitono kyaribure-syonnwo okonaimasu.";

// Unlike the other labels, this one starts with an |en| marker for its first language.
constexpr std::string_view kResetCcfLabel =
    "|en|Clear Configuration Changed Flag"
    "|de|Löschen des Konfigurationsmerkers";

constexpr std::string_view kResetCcfHelp =
    "|en|Clear the Configuration Changed Flag of the device. It has to be cleared manually."
    "|de|Zurücksetzen des Konfigurationsmerkers (Configuration Changed Flag). Es muss vom "
    "Anwender manuell zurückgesetzt werden.";

// The methods, in registration order.
constexpr MethodRecord kRecords[] = {
    {.name = "return_to_normal", .label = kReturnToNormalLabel, .body = ReturnToNormal},
    Send("send_HMIACCESSCODE", "HMIACCESSCODE"),
    Read("rd_HMIACCESSCODE", "HMIACCESSCODE"),
    Read("rd_HMISTATELOCKING", variables::kAccessState),
    Read("rd_HMIACCESSCODECOUNTER", "HMIACCESSCODECOUNTER"),
    {.name = "IsCurrSymmetry",
     .label = "IsCurrSymmetry",
     .class_flag = kProcedureMethod,
     .body = IsCurrSymmetry},
    {.name = "IsFreqSymmetry",
     .label = "IsFreqSymmetry",
     .class_flag = kProcedureMethod,
     .body = IsFreqSymmetry},
    {.name = "IsRelSymmetry",
     .label = "IsRelSymmetry",
     .class_flag = kProcedureMethod,
     .body = IsRelSymmetry},
    {.name = "IsPulseFreqAssign",
     .label = "IsPulseFreqAssign",
     .class_flag = kProcedureMethod,
     .body = IsPulseFreqAssign},
    Send("send_CURROUTPADJSEL", "CURROUTPADJSEL"),
    {.name = "TrimmCurrOutp1",
     .label = "TrimmCurrOutp1",
     .help = kTrimHelp,
     .class_flag = kProcedureMethod,
     .body = TrimmCurrOutp1},
    Send("send_SYSUNITMASS", "SYSUNITMASS"),
    TotalizerUnit("SetTotalizer1MassUnit", "SYSUNITMASS", "TOTUNITMASS1"),
    TotalizerUnit("SetTotalizer2MassUnit", "SYSUNITMASS", "TOTUNITMASS2"),
    Send("send_SYSUNITVOL", "SYSUNITVOL"),
    TotalizerUnit("SetTotalizer1VolUnit", "SYSUNITVOL", "TOTUNITVOL1"),
    TotalizerUnit("SetTotalizer2VolUnit", "SYSUNITVOL", "TOTUNITVOL2"),
    Send("send_SYSUNITSTDVOL", "SYSUNITSTDVOL"),
    TotalizerUnit("SetTotalizer1StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL1"),
    TotalizerUnit("SetTotalizer2StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL2"),
    Send("send_HMIASSIGNLINE", "HMIASSIGNLINE"),
    {.name = "SetOpMode", .label = "SetOpMode", .class_flag = kProcedureMethod, .body = SetOpMode},
    {.name = "reset_config_change_flag",
     .label = "|en|Rst conf chgd flag",
     .class_flag = kProcedureMethod,
     .body = ResetConfigChangeFlag},
    {.name = "__ZAV__ResetCCFMethod",
     .label = kResetCcfLabel,
     .help = kResetCcfHelp,
     .class_flag = kToolchainMethod,
     .body = ResetConfigChangedFlagMethod},
    {.name = "header_status_update",
     .label = "Updates header Status",
     .class_flag = kHeaderStatusMethod,
     .body = HeaderStatusUpdate},
};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole program.
std::span<const MethodRecord> Methods() {
  return kRecords;
}

}  // namespace methods
