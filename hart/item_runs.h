#pragma once

// The runs of variable records outside the device parameters: HART's universal items, the
// addressing of the array-member commands and what the toolchain adds. The registration order
// strings them together with the parameter runs (frame/variable_order.cpp).

#include <span>

#include "variables/variable_record.h"

namespace variables::catalogue {

std::span<const VariableRecord> UniversalItems();        // 61
std::span<const VariableRecord> HardwareBlockEntries();  // 3
std::span<const VariableRecord> OffValue();              // 1
std::span<const VariableRecord> IndexVariables();        // 6
std::span<const VariableRecord> DummyUnit();             // 1
std::span<const VariableRecord> CommHartParameters();    // 4
std::span<const VariableRecord> ToolchainItems();        // 8

}  // namespace variables::catalogue
