#pragma once

// The runs of variable records, each in the order its group lists them. The registration order
// strings them together (registration_order.cpp).

#include <span>

#include "variables/variable_record.h"

namespace variables::catalogue {

std::span<const VariableRecord> UniversalItems();                    // 61
std::span<const VariableRecord> HardwareBlockEntries();              // 3
std::span<const VariableRecord> OffValue();                          // 1
std::span<const VariableRecord> IndexVariables();                    // 6
std::span<const VariableRecord> DummyUnit();                         // 1
std::span<const VariableRecord> DisplayAccessParameters();           // 16
std::span<const VariableRecord> MeasuredValueParameters();           // 26
std::span<const VariableRecord> OutputInputParameters();             // 33
std::span<const VariableRecord> SupervisionParameters();             // 14
std::span<const VariableRecord> SystemUnitTotalizerParameters();     // 41
std::span<const VariableRecord> VersionInfoParameters();             // 22
std::span<const VariableRecord> SensorAmplifierServiceParameters();  // 110
std::span<const VariableRecord> ProcessFilterParameters();           // 33
std::span<const VariableRecord> CommHartParameters();                // 4
std::span<const VariableRecord> CurrentOutputParameters();           // 12
std::span<const VariableRecord> ToolchainItems();                    // 8

}  // namespace variables::catalogue
