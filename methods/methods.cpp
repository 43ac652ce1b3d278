#include "methods/bodies.h"
#include "methods/method_record.h"

namespace methods {
namespace {

constexpr std::string_view kSendToDevice = "SEND_TO_DEVICE11";
constexpr std::string_view kReadFromDevice = "READ_FROM_DEVICE11";

// The class flag of the single-parameter transfers, and the one most other procedures share.
constexpr std::int32_t kTransferFlag = 1;
constexpr std::int32_t kProcedureFlag = 8;

constexpr std::string_view kReturnToNormalLabel =
    "Aborting return to normal"
    "|fr|Abandon retour norm"
    "|de|Abbruch Rückk. zu normal"
    "|kt|no-marumo-doni modosimasu";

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
    {.name = "send_HMIACCESSCODE",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendHmiAccessCode},
    {.name = "rd_HMIACCESSCODE",
     .label = kReadFromDevice,
     .class_flag = kTransferFlag,
     .body = ReadHmiAccessCode},
    {.name = "rd_HMISTATELOCKING",
     .label = kReadFromDevice,
     .class_flag = kTransferFlag,
     .body = ReadHmiStateLocking},
    {.name = "rd_HMIACCESSCODECOUNTER",
     .label = kReadFromDevice,
     .class_flag = kTransferFlag,
     .body = ReadHmiAccessCodeCounter},
    {.name = "IsCurrSymmetry",
     .label = "IsCurrSymmetry",
     .class_flag = kProcedureFlag,
     .body = IsCurrSymmetry},
    {.name = "IsFreqSymmetry",
     .label = "IsFreqSymmetry",
     .class_flag = kProcedureFlag,
     .body = IsFreqSymmetry},
    {.name = "IsRelSymmetry",
     .label = "IsRelSymmetry",
     .class_flag = kProcedureFlag,
     .body = IsRelSymmetry},
    {.name = "IsPulseFreqAssign",
     .label = "IsPulseFreqAssign",
     .class_flag = kProcedureFlag,
     .body = IsPulseFreqAssign},
    {.name = "send_CURROUTPADJSEL",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendCurrOutpAdjSel},
    {.name = "TrimmCurrOutp1",
     .label = "TrimmCurrOutp1",
     .help = kTrimHelp,
     .class_flag = kProcedureFlag,
     .body = TrimmCurrOutp1},
    {.name = "send_SYSUNITMASS",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendSysUnitMass},
    {.name = "SetTotalizer1MassUnit",
     .label = "SetTotalizer1MassUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer1MassUnit},
    {.name = "SetTotalizer2MassUnit",
     .label = "SetTotalizer2MassUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer2MassUnit},
    {.name = "send_SYSUNITVOL",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendSysUnitVol},
    {.name = "SetTotalizer1VolUnit",
     .label = "SetTotalizer1VolUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer1VolUnit},
    {.name = "SetTotalizer2VolUnit",
     .label = "SetTotalizer2VolUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer2VolUnit},
    {.name = "send_SYSUNITSTDVOL",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendSysUnitStdVol},
    {.name = "SetTotalizer1StdVolUnit",
     .label = "SetTotalizer1StdVolUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer1StdVolUnit},
    {.name = "SetTotalizer2StdVolUnit",
     .label = "SetTotalizer2StdVolUnit",
     .class_flag = kProcedureFlag,
     .body = SetTotalizer2StdVolUnit},
    {.name = "send_HMIASSIGNLINE",
     .label = kSendToDevice,
     .class_flag = kTransferFlag,
     .body = SendHmiAssignLine},
    {.name = "SetOpMode", .label = "SetOpMode", .class_flag = kProcedureFlag, .body = SetOpMode},
    {.name = "reset_config_change_flag",
     .label = "|en|Rst conf chgd flag",
     .class_flag = kProcedureFlag,
     .body = ResetConfigChangeFlag},
    {.name = "__ZAV__ResetCCFMethod",
     .label = kResetCcfLabel,
     .help = kResetCcfHelp,
     .class_flag = 9,
     .body = ResetConfigChangedFlagMethod},
    {.name = "header_status_update",
     .label = "Updates header Status",
     .class_flag = 0,
     .body = HeaderStatusUpdate},
};

}  // namespace

std::span<const MethodRecord> Methods() {
  return kRecords;
}

}  // namespace methods
