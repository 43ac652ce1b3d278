/*
 * Holds the supervision group's run of 14 records, in the order the group lists them, and hands it
 * out as a span. Each record sets only its name, so every other field keeps the default
 * VariableRecord gives it.
 */
#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kSupervisionParameters[] = {
    {.name = "SUPERVISIONPRESENTSYSCONDSTRING"},
    {.name = "SUPERVISIONPREVIOUSSYSCONDSTRING"},
    {.name = "SUPERVISIONASSIGNSYSERROR"},
    {.name = "SUPERVISIONCATEGORYSYSERROR"},
    {.name = "SUPERVISIONASSIGNPROCERROR"},
    {.name = "SUPERVISIONCATEGORYPROCERROR"},
    {.name = "SUPERVISIONALARMDELAY"},
    {.name = "SUPERVISIONRST"},
    {.name = "SUPERVISIONRSTFCTBLOCKFAILURE"},
    {.name = "SUPERVISIONOPERATIONHOURS"},
    {.name = "SUPERVISIONOPERATIONHOURSSINCERESET"},
    {.name = "SUPERVISIONSIMFAILSAFEMODE"},
    {.name = "SUPERVISIONSIMMEASVAR"},
    {.name = "SUPERVISIONSIMVAL"},
};

}  // namespace

std::span<const VariableRecord> SupervisionParameters() {
  return kSupervisionParameters;
}

}  // namespace variables::catalogue
