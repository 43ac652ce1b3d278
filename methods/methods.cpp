#include "methods/method_record.h"

namespace methods {
namespace {

// The methods, in registration order.
constexpr MethodRecord kRecords[] = {
    {.name = "return_to_normal"},         {.name = "send_HMIACCESSCODE"},
    {.name = "rd_HMIACCESSCODE"},         {.name = "rd_HMISTATELOCKING"},
    {.name = "rd_HMIACCESSCODECOUNTER"},  {.name = "IsCurrSymmetry"},
    {.name = "IsFreqSymmetry"},           {.name = "IsRelSymmetry"},
    {.name = "IsPulseFreqAssign"},        {.name = "send_CURROUTPADJSEL"},
    {.name = "TrimmCurrOutp1"},           {.name = "send_SYSUNITMASS"},
    {.name = "SetTotalizer1MassUnit"},    {.name = "SetTotalizer2MassUnit"},
    {.name = "send_SYSUNITVOL"},          {.name = "SetTotalizer1VolUnit"},
    {.name = "SetTotalizer2VolUnit"},     {.name = "send_SYSUNITSTDVOL"},
    {.name = "SetTotalizer1StdVolUnit"},  {.name = "SetTotalizer2StdVolUnit"},
    {.name = "send_HMIASSIGNLINE"},       {.name = "SetOpMode"},
    {.name = "reset_config_change_flag"}, {.name = "__ZAV__ResetCCFMethod"},
    {.name = "header_status_update"},
};

}  // namespace

std::span<const MethodRecord> Methods() {
  return kRecords;
}

}  // namespace methods
