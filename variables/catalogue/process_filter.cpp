#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kProcessFilterParameters[] = {
    {.name = "PROCPARAASSIGNLOWFLOW"},
    {.name = "PROCPARALOWFLOWCUTONVAL"},
    {.name = "PROCPARALOWFLOWCUTHYST"},
    {.name = "PROCPARAEPD"},
    {.name = "PROCPARAEPDEMPTYADJUST"},
    {.name = "PROCPARAEPDFULLADJUST"},
    {.name = "PROCPARAEPDRESPONSETIME"},
    {.name = "PROCPARAFIXREFDENSITY"},
    {.name = "PROCPARAZEROPOINTADJ"},
    {.name = "PROCPARAZEROPOINT"},
    {.name = "PROCPARADENSITYSETVAL"},
    {.name = "PROCPARAMEASUREFLUID"},
    {.name = "PROCPARADENSITYADJ"},
    {.name = "PROCPARARESTOREORIG"},
    {.name = "PROCPARASTOREORIG"},
    {.name = "FILTERCORIOLISPARABANDWIDTHBP1"},
    {.name = "FILTERCORIOLISPARABANDWIDTHLP1"},
    {.name = "FILTERCORIOLISPARABANDWIDTHLP3"},
    {.name = "FILTERCORIOLISPARABANDWIDTHLP4"},
    {.name = "FILTERCORIOLISPARABANDWIDTHLP5"},
    {.name = "FILTERCORIOLISPARABANDWIDTHLP6"},
    {.name = "FILTERCORIOLISPARACHARBP1"},
    {.name = "FILTERCORIOLISPARACHARLP1"},
    {.name = "FILTERCORIOLISPARACHARLP3"},
    {.name = "FILTERCORIOLISPARACHARLP4"},
    {.name = "FILTERCORIOLISPARACHARLP5"},
    {.name = "FILTERCORIOLISPARACHARLP6"},
    {.name = "FILTERCORIOLISPARAORDERBP1"},
    {.name = "FILTERCORIOLISPARAORDERLP1"},
    {.name = "FILTERCORIOLISPARAORDERLP3"},
    {.name = "FILTERCORIOLISPARAORDERLP4"},
    {.name = "FILTERCORIOLISPARAORDERLP5"},
    {.name = "FILTERCORIOLISPARAORDERLP6"},
};

}  // namespace

std::span<const VariableRecord> ProcessFilterParameters() {
  return kProcessFilterParameters;
}

}  // namespace variables::catalogue
