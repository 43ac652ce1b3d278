#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kOutputInputParameters[] = {
    {.name = "PULSEFREQOUTPOPERATIONMODE"},
    {.name = "FREQOUTPASSIGN"},
    {.name = "FREQOUTPENDFREQ"},
    {.name = "FREQOUTPSTARTVAL"},
    {.name = "FREQOUTPENDVAL"},
    {.name = "FREQOUTPSIGNAL"},
    {.name = "FREQOUTPTIMECONST"},
    {.name = "FREQOUTPFAILSAFEMODE"},
    {.name = "FREQOUTPFAILSAFEVAL"},
    {.name = "FREQOUTPNOMINALVAL"},
    {.name = "FREQOUTPSIMMODE"},
    {.name = "FREQOUTPSIMVAL"},
    {.name = "PULSEOUTPASSIGN"},
    {.name = "PULSEOUTPVAL"},
    {.name = "PULSEOUTPWIDTH"},
    {.name = "PULSEOUTPSIGNAL"},
    {.name = "PULSEOUTPFAILSAFEMODE"},
    {.name = "FREQOUTPMEASURINGMODE"},
    {.name = "PULSEOUTPMEASURINGMODE"},
    {.name = "PULSEOUTPSIMMODE"},
    {.name = "PULSEOUTPSIMVAL"},
    {.name = "STATEINPASSIGN"},
    {.name = "STATEINPACTIVELEVEL"},
    {.name = "STATEINPMINPULSEWIDTH"},
    {.name = "STATEINPSIM"},
    {.name = "STATEINPSIMVAL"},
    {.name = "STATERELOUTPASSIGN"},
    {.name = "STATERELOUTPVALON"},
    {.name = "STATERELOUTPVALOFF"},
    {.name = "STATERELOUTPTIMECONST"},
    {.name = "STATERELOUTPNOMINALSTATE"},
    {.name = "STATERELOUTPSIMMODE"},
    {.name = "STATERELOUTPSIMVAL"},
};

}  // namespace

std::span<const VariableRecord> OutputInputParameters() {
  return kOutputInputParameters;
}

}  // namespace variables::catalogue
