#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kUniversalItems[] = {
    {.name = "company_identification_code"},
    {.name = "write_protect_code"},
    {.name = "flag_assignment"},
    {.name = "physical_signaling_codes"},
    {.name = "transfer_function"},
    {.name = "flow_percent_range"},
    {.name = "response_code"},
    {.name = "comm_status"},
    {.name = "device_status"},
    {.name = "manufacturer_id"},
    {.name = "device_type"},
    {.name = "request_preambles"},
    {.name = "universal_revision"},
    {.name = "transmitter_revision"},
    {.name = "software_revision"},
    {.name = "hardware_revision"},
    {.name = "physical_signaling_code"},
    {.name = "device_flags"},
    {.name = "device_id"},
    {.name = "polling_address"},
    {.name = "tag"},
    {.name = "message"},
    {.name = "descriptor"},
    {.name = "date"},
    {.name = "write_protect"},
    {.name = "private_label_distributor"},
    {.name = "final_assembly_number"},
    {.name = "xmtr_specific_status_0"},
    {.name = "xmtr_specific_status_1"},
    {.name = "xmtr_specific_status_2"},
    {.name = "xmtr_specific_status_3"},
    {.name = "xmtr_specific_status_4"},
    {.name = "xmtr_specific_status_5"},
    {.name = "xmtr_specific_status_6"},
    {.name = "xmtr_specific_status_7"},
    {.name = "xmtr_specific_status_8"},
    {.name = "xmtr_specific_status_9"},
    {.name = "xmtr_specific_status_10"},
    {.name = "xmtr_specific_status_11"},
    {.name = "xmtr_specific_status_12"},
    {.name = "xmtr_specific_status_13"},
    {.name = "xmtr_specific_status_14"},
    {.name = "xmtr_specific_status_15"},
    {.name = "xmtr_specific_status_16"},
    {.name = "xmtr_specific_status_17"},
    {.name = "xmtr_specific_status_18"},
    {.name = "xmtr_specific_status_19"},
    {.name = "xmtr_specific_status_20"},
    {.name = "xmtr_specific_status_21"},
    {.name = "xmtr_specific_status_22"},
    {.name = "xmtr_specific_status_23"},
    {.name = "xmtr_specific_status_24"},
    {.name = "service1"},
    {.name = "is_CurrSymmetry"},
    {.name = "is_FreqSymmetry"},
    {.name = "is_RelSymmetry"},
    {.name = "is_PulseAssign"},
    {.name = "is_FreqAssign"},
    {.name = "ALARMSELECTCODEDUMMY"},
    {.name = "LOWERRANGEVALDUMMY"},
    {.name = "UPPERRANGEVALDUMMY"},
};

constexpr VariableRecord kOffValue[] = {
    {.name = "OFFVALUE"},
};

constexpr VariableRecord kDummyUnit[] = {
    {.name = "dummy_unit"},
};

constexpr VariableRecord kCommHartParameters[] = {
    {.name = "COMMHARTBUSADDRESS"},
    {.name = "COMMHARTPROTOCOL"},
    {.name = "COMMHARTMANUFACTID"},
    {.name = "COMMHARTDEVICEID"},
};

constexpr VariableRecord kToolchainItems[] = {
    {.name = "__ZAV__PatchRev"},
    {.name = "header_status"},
    {.name = "header_state"},
    {.name = "__ZAV__LASTCOMMUNICATIONSTATUS"},
    {.name = "__ZAV__DynAvailTime"},
    {.name = "__ZAV__StaticAvailTime"},
    {.name = "__ZAV__RefreshOnConnect"},
    {.name = "__ZAV__InterfaceVersion"},
};

}  // namespace

std::span<const VariableRecord> UniversalItems() {
  return kUniversalItems;
}
std::span<const VariableRecord> OffValue() {
  return kOffValue;
}
std::span<const VariableRecord> DummyUnit() {
  return kDummyUnit;
}
std::span<const VariableRecord> CommHartParameters() {
  return kCommHartParameters;
}
std::span<const VariableRecord> ToolchainItems() {
  return kToolchainItems;
}

}  // namespace variables::catalogue
