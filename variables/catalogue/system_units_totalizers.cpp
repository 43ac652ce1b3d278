#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kSystemUnitTotalizerParameters[] = {
    {.name = "SYSPARAINSTALLEDDIRECTION"},
    {.name = "SYSPARAMEASURINGMODE"},
    {.name = "SYSPARAPOSITIVEZERORETURN"},
    {.name = "SYSPARADENSITYDAMPING"},
    {.name = "SYSPARAFLOWDAMPING"},
    {.name = "SYSUNITMASSFLOW"},
    {.name = "SYSUNITMASS"},
    {.name = "SYSUNITVOLFLOW"},
    {.name = "SYSUNITVOL"},
    {.name = "SYSUNITSTDVOLFLOW"},
    {.name = "SYSUNITSTDVOL"},
    {.name = "SYSUNITDENSITY"},
    {.name = "SYSUNITSTDDENSITY"},
    {.name = "SYSUNITTEMPERATURE"},
    {.name = "SYSUNITNOMINALDIAMETER"},
    {.name = "TOTASSIGN1"},
    {.name = "TOTASSIGN2"},
    {.name = "TOTSUM1"},
    {.name = "TOTSUM2"},
    {.name = "TOTOVERFLOW1"},
    {.name = "TOTOVERFLOW2"},
    {.name = "TOTSUMTOT1"},
    {.name = "TOTSUMTOT2"},
    {.name = "TOTUNITMASS1"},
    {.name = "TOTUNITMASS2"},
    {.name = "TOTUNITVOL1"},
    {.name = "TOTUNITVOL2"},
    {.name = "TOTUNITSTDVOL1"},
    {.name = "TOTUNITSTDVOL2"},
    {.name = "TOTMODE1"},
    {.name = "TOTMODE2"},
    {.name = "TOTRST1"},
    {.name = "TOTRST2"},
    {.name = "TOTSUMINVENT1"},
    {.name = "TOTSUMINVENT2"},
    {.name = "TOTOVERFLOWINVENT1"},
    {.name = "TOTOVERFLOWINVENT2"},
    {.name = "TOTSUMINVENTTOT1"},
    {.name = "TOTSUMINVENTTOT2"},
    {.name = "TOTALLRST"},
    {.name = "TOTALLFAILSAFEMODE"},
};

}  // namespace

std::span<const VariableRecord> SystemUnitTotalizerParameters() {
  return kSystemUnitTotalizerParameters;
}

}  // namespace variables::catalogue
