#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kMeasuredValueParameters[] = {
    {.name = "MEASVARMASSFLOW"},
    {.name = "MEASVARVOLFLOW"},
    {.name = "MEASVARSTDVOLFLOW"},
    {.name = "MEASVARDENSITY"},
    {.name = "MEASVARSTDDENSITY"},
    {.name = "MEASVARTEMPERATURE"},
    {.name = "MEASVARDISPFLOWDIRECTION"},
    {.name = "MEASVARDISPTESTPOINT"},
    {.name = "MEASVARVOLFLOWCYCASSIGN"},
    {.name = "MEASVARMASSFLOWCYCASSIGN"},
    {.name = "MEASVARSTDVOLFLOWCYCASSIGN"},
    {.name = "MEASVARDENSITYCYCASSIGN"},
    {.name = "MEASVARSTDDENSITYCYCASSIGN"},
    {.name = "MEASVARTEMPERATURECYCASSIGN"},
    {.name = "MEASVARRHEOFLOWCYCASSIGN"},
    {.name = "MEASVARFLOWINDEXCYCASSIGN"},
    {.name = "MEASVARDYNVISCOSITYCYCASSIGN"},
    {.name = "MEASVARVOLFLOWCYCASSIGNESS"},
    {.name = "MEASVARMASSFLOWCYCASSIGNESS"},
    {.name = "MEASVARSTDVOLFLOWCYCASSIGNESS"},
    {.name = "MEASVARDENSITYCYCASSIGNESS"},
    {.name = "MEASVARSTDDENSITYCYCASSIGNESS"},
    {.name = "MEASVARTEMPERATURECYCASSIGNESS"},
    {.name = "MEASVARRHEOFLOWCYCASSIGNESS"},
    {.name = "MEASVARFLOWINDEXCYCASSIGNESS"},
    {.name = "MEASVARDYNVISCOSITYCYCASSIGNESS"},
};

}  // namespace

std::span<const VariableRecord> MeasuredValueParameters() {
  return kMeasuredValueParameters;
}

}  // namespace variables::catalogue
