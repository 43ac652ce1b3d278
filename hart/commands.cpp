#include "hart/command_record.h"

namespace hart {
namespace {

// The commands, in registration order.
constexpr CommandRecord kRecords[] = {
    {.name = "read_unique_identifier"},
    {.name = "read_pv_current_and_percent_range"},
    {.name = "write_polling_address"},
    {.name = "read_unique_identifier_with_tag"},
    {.name = "read_message"},
    {.name = "read_tag_descriptor_date"},
    {.name = "read_pv_output_info"},
    {.name = "read_final_assembly_number"},
    {.name = "write_message"},
    {.name = "write_tag_descriptor_date"},
    {.name = "write_final_assembly_number"},
    {.name = "reset_configuration_change_flag"},
    {.name = "read_additional_transmitter_status"},
    {.name = "read_member_of_array"},
    {.name = "write_member_of_array"},
    {.name = "read_member_of_array_2"},
    {.name = "write_member_of_array_2"},
};

}  // namespace

std::span<const CommandRecord> Commands() {
  return kRecords;
}

}  // namespace hart
