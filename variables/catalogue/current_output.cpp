#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kCurrentOutputParameters[] = {
    {.name = "CURROUTPASSIGN"},          {.name = "CURROUTPSPAN"},
    {.name = "CURROUTPASSIGNEDVAL04MA"}, {.name = "CURROUTPASSIGNEDVAL20MA"},
    {.name = "CURROUTPTIMECONST"},       {.name = "CURROUTPFAILSAFEMODE"},
    {.name = "CURROUTPNOMINALCURR"},     {.name = "CURROUTPSIMMODE"},
    {.name = "CURROUTPSIMVAL"},          {.name = "CURROUTPADJSEL"},
    {.name = "CURROUTPADJVAL"},          {.name = "CURROUTPMEASURINGMODE"},
};

}  // namespace

std::span<const VariableRecord> CurrentOutputParameters() {
  return kCurrentOutputParameters;
}

}  // namespace variables::catalogue
