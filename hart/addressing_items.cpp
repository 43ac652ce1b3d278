#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kHardwareBlockEntries[] = {
    {.name = "HWBLOCKTABLEENTRY2"},
    {.name = "HWBLOCKTABLEENTRY3"},
    {.name = "HWBLOCKTABLEENTRY4"},
};

constexpr VariableRecord kIndexVariables[] = {
    {.name = "varSubIdx"}, {.name = "varIdx11"}, {.name = "varIdx12"},
    {.name = "varIdx13"},  {.name = "varIdx14"}, {.name = "varIdx21"},
};

}  // namespace

std::span<const VariableRecord> HardwareBlockEntries() {
  return kHardwareBlockEntries;
}
std::span<const VariableRecord> IndexVariables() {
  return kIndexVariables;
}

}  // namespace variables::catalogue
