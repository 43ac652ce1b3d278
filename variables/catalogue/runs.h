#pragma once

// The runs of device parameter records, each in the order its group lists them. The
// registration order strings them together with the runs of hart/item_runs.h
// (frame/variable_order.cpp).

#include <span>

#include "variables/variable_record.h"

namespace variables::catalogue {

std::span<const VariableRecord> DisplayAccessParameters();           // 16
std::span<const VariableRecord> MeasuredValueParameters();           // 26
std::span<const VariableRecord> OutputInputParameters();             // 33
std::span<const VariableRecord> SupervisionParameters();             // 14
std::span<const VariableRecord> SystemUnitTotalizerParameters();     // 41
std::span<const VariableRecord> VersionInfoParameters();             // 22
std::span<const VariableRecord> SensorAmplifierServiceParameters();  // 110
std::span<const VariableRecord> ProcessFilterParameters();           // 33
std::span<const VariableRecord> CurrentOutputParameters();           // 12

}  // namespace variables::catalogue
