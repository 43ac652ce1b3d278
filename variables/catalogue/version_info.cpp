#include "variables/catalogue/runs.h"

namespace variables::catalogue {
namespace {

constexpr VariableRecord kVersionInfoParameters[] = {
    {.name = "VERSIONINFODEVICENAME"},       {.name = "VERSIONINFODEVICEFAMILY"},
    {.name = "VERSIONINFODEVICETYPE"},       {.name = "VERSIONINFODEVICEPRODID"},
    {.name = "VERSIONINFOSENSTYPE"},         {.name = "VERSIONINFOSENSHWREV"},
    {.name = "VERSIONINFOSENSHWID"},         {.name = "VERSIONINFOSENSPRODID"},
    {.name = "VERSIONINFOSENSDATSWREV"},     {.name = "VERSIONINFOAMPHWREV"},
    {.name = "VERSIONINFOAMPHWID"},          {.name = "VERSIONINFOAMPSWREV"},
    {.name = "VERSIONINFOAMPSWID"},          {.name = "VERSIONINFOAMPPRODID"},
    {.name = "VERSIONINFOAMPLANGUAGEGROUP"}, {.name = "VERSIONINFOINPOUTPTYPE"},
    {.name = "VERSIONINFOINPOUTPHWREV"},     {.name = "VERSIONINFOINPOUTPHWID"},
    {.name = "VERSIONINFOINPOUTPSWREV"},     {.name = "VERSIONINFOINPOUTPSWID"},
    {.name = "VERSIONINFOINPOUTPPRODID"},    {.name = "VERSIONINFOIOSWREV"},
};

}  // namespace

std::span<const VariableRecord> VersionInfoParameters() {
  return kVersionInfoParameters;
}

}  // namespace variables::catalogue
