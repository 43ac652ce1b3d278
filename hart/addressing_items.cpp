// The variables that address one device parameter in the array-member commands: the index
// variables, whose values are the parameter numbers their arrays list, the sub-index, and the
// entries of the hardware block table.

#include "hart/item_runs.h"
#include "presentation/parameter_tables.h"
#include "variables/hardware_blocks.h"

namespace variables::catalogue {
namespace {

using host::TypeCode;

constexpr TypeSpec kOneByteInteger{.code = TypeCode::Integer, .size = 1};
// A hardware block code is a whole byte, 0 to 255; the root menus compare it with
// kUnidentifiedBlock.
constexpr TypeSpec kOneByteUnsigned{.code = TypeCode::Unsigned, .size = 1};

// The index variable of an address table: its values are the element indices of the table's
// array, read from the array at every call.
constexpr VariableRecord IndexVariable(const presentation::AddressTable& table,
                                       std::string_view label) {
  return VariableRecord{
      .name = table.index_variable,
      .steps = "LCT",
      .label = label,
      .classes = {kHostOnly},
      .validity = kLeavesValidity,
      .type = {.code = TypeCode::Index, .size = 2, .indexed_array = table.array},
  };
}

// An entry of the hardware block table, read by sub-index.
constexpr VariableRecord HardwareBlockEntry(std::string_view name, std::string_view label) {
  return VariableRecord{
      .name = name,
      .steps = "CLAT",
      .label = label,
      .classes = {kIdentification},
      .handling = HandlingRule::Read,
      .validity = kLeavesValidity,
      .type = kOneByteUnsigned,
  };
}

constexpr VariableRecord kHardwareBlockEntries[] = {
    HardwareBlockEntry(kPulseFrequencyOutputBlock.entry, "|en|HWBlockTableEntry2"),
    HardwareBlockEntry(kRelayOutputBlock.entry, "|en|HWBlockTableEntry3"),
    HardwareBlockEntry(kStatusInputBlock.entry, "|en|HWBlockTableEntry4"),
};

constexpr VariableRecord kIndexVariables[] = {
    {.name = "varSubIdx",
     .steps = "LCT",
     .label = "|en|Subindex",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = kOneByteInteger},
    IndexVariable(presentation::kParameters1SubIndex1, "|en|Index 11"),
    IndexVariable(presentation::kParameters1SubIndex2, "|en|Index 12"),
    IndexVariable(presentation::kParameters1SubIndex3, "|en|Index 13"),
    IndexVariable(presentation::kParameters1SubIndex4, "|en|Index 14"),
    IndexVariable(presentation::kParameters2SubIndex1, "|en|Index 21"),
};

}  // namespace

std::span<const VariableRecord> HardwareBlockEntries() {
  return kHardwareBlockEntries;
}
std::span<const VariableRecord> IndexVariables() {
  return kIndexVariables;
}

}  // namespace variables::catalogue
