#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kDisplayAccessParameters[] = {
    {.name = "HMILANGUAGE"},
    {.name = "HMIACCESSCODE"},
    {.name = "HMIPRIVATECODE"},
    {.name = "HMISTATELOCKING"},
    {.name = "HMIACCESSCODECOUNTER"},
    {.name = "HMIASSIGNLINE"},
    {.name = "HMIASSIGNLINE2"},
    {.name = "HMIHUNDREDPERCENTMASSFLOW"},
    {.name = "HMIHUNDREDPERCENTVOLFLOW"},
    {.name = "HMIHUNDREDPERCVALSTDVOLFL"},
    {.name = "HMIFORMAT"},
    {.name = "HMIDAMPING"},
    {.name = "HMILCDCONTRAST"},
    {.name = "HMILCDBACKLIGHT"},
    {.name = "HMITST"},
    {.name = "HMIDISPLAYTYPE"},
};

}  // namespace

std::span<const VariableRecord> DisplayAccessParameters() {
  return kDisplayAccessParameters;
}

}  // namespace variables::catalogue
