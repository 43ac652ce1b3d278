#include "presentation/menu_record.h"

namespace presentation {
namespace {

// The menus, in registration order.
constexpr MenuRecord kRecords[] = {
    {.name = "flow_root_hart"},
    {.name = "flow_root_status"},
    {.name = "flow_root_device_revisions"},
    {.name = "upload_variables"},
    {.name = "hot_key"},
    {.name = "offline_root_menu"},
    {.name = "root_menu"},
    {.name = "DeviceData_Menu"},
    {.name = "assign_Menu"},
    {.name = "measVarBlock5_Menu"},
    {.name = "cyctransfr_iss_Menu"},
    {.name = "cyctransfr_ess_Menu"},
    {.name = "sysUnitBlock5_Menu"},
    {.name = "hmiBlock5_Menu"},
    {.name = "hmiBlock10_Menu"},
    {.name = "totBlock5_Menu"},
    {.name = "totBlock51_Menu"},
    {.name = "totBlock52_Menu"},
    {.name = "currOutpBlock7_Menu"},
    {.name = "currOutpBlock7_Menu_OFFLINE"},
    {.name = "pulseFreqOutpBlock7_Menu"},
    {.name = "stateRelOutpBlock6_Menu"},
    {.name = "stateInpBlock6_Menu"},
    {.name = "commBlock5_Menu"},
    {.name = "procParaBlock5_Menu"},
    {.name = "sysParaBlock5_Menu"},
    {.name = "sensParaBlock5_Menu"},
    {.name = "ampParaBlock5_Menu"},
    {.name = "filterParaBlock5_Menu"},
    {.name = "supervisionBlock5_Menu"},
    {.name = "supervisionBlock16_Menu"},
    {.name = "versionInfoBlock5_Menu"},
    {.name = "versionInfoBlock17_Menu"},
    {.name = "serviceBlock5_Menu"},
    {.name = "cyctrantp_iss_Menu"},
    {.name = "cyctrantp_ess_Menu"},
    {.name = "MainMenuTavorin40_Menu"},
    {.name = "menuObserveTrend"},
    {.name = "UPLOAD_MENU_DTM"},
    {.name = "__ZAV__connection_menu"},
    {.name = "menu_Diagnosis"},
    {.name = "menu_Header"},
    {.name = "menu_Print_Online"},
    {.name = "menu_Print_Offline"},
    {.name = "menu_Reset"},
    {.name = "menu_Lock"},
    {.name = "menu_Simulation"},
    {.name = "menu_Simulation_Output_CH_1"},
};

}  // namespace

std::span<const MenuRecord> Menus() {
  return kRecords;
}

}  // namespace presentation
