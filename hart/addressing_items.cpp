// The variables that address one device parameter in the array-member commands: the index
// variables, whose values are the parameter numbers their arrays list, the sub-index, and the
// entries of the hardware block table.

#include "presentation/parameter_tables.h"
#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

using host::TypeCode;

constexpr std::int8_t kIdentification = 8;
constexpr std::int8_t kHostOnly = 12;

constexpr TypeSpec kOneByteInteger{.code = TypeCode::Integer, .size = 1};
// A hardware block code is a whole byte, 0 to 255; the root menus compare it with 255.
constexpr TypeSpec kOneByteUnsigned{.code = TypeCode::Unsigned, .size = 1};

// An index whose values are the element indices of `array`, read from the array at every call.
constexpr VariableRecord IndexVariable(std::string_view name, std::string_view label,
                                       std::string_view array) {
  return VariableRecord{
      .name = name,
      .steps = "LCT",
      .label = label,
      .classes = {kHostOnly},
      .validity = kLeavesValidity,
      .type = {.code = TypeCode::Index, .size = 2, .indexed_array = array},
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
    HardwareBlockEntry("HWBLOCKTABLEENTRY2", "|en|HWBlockTableEntry2"),
    HardwareBlockEntry("HWBLOCKTABLEENTRY3", "|en|HWBlockTableEntry3"),
    HardwareBlockEntry("HWBLOCKTABLEENTRY4", "|en|HWBlockTableEntry4"),
};

constexpr VariableRecord kIndexVariables[] = {
    {.name = "varSubIdx",
     .steps = "LCT",
     .label = "|en|Subindex",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = kOneByteInteger},
    IndexVariable("varIdx11", "|en|Index 11", presentation::kParameters1SubIndex1),
    IndexVariable("varIdx12", "|en|Index 12", presentation::kParameters1SubIndex2),
    IndexVariable("varIdx13", "|en|Index 13", presentation::kParameters1SubIndex3),
    IndexVariable("varIdx14", "|en|Index 14", presentation::kParameters1SubIndex4),
    IndexVariable("varIdx21", "|en|Index 21", presentation::kParameters2SubIndex1),
};

}  // namespace

std::span<const VariableRecord> HardwareBlockEntries() {
  return kHardwareBlockEntries;
}
std::span<const VariableRecord> IndexVariables() {
  return kIndexVariables;
}

}  // namespace variables::catalogue
