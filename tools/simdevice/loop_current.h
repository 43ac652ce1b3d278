
#include "tools/simdevice/variable_names.h"
#pragma once

// The 4-20 mA current output as a pure function: the primary variable mapped through the range
// values, then saturation, failsafe, simulation, trim selection, fixed current and multidrop, in
// that order of precedence from the last.

#include <cstdint>
#include <optional>
#include <string_view>

namespace device {

// The variable that selects the end point a trim holds (LoopConfig::adjust), and its value when
// none is held.
inline constexpr std::int32_t kTrimOff = 0;

// The current span's limits: where the output saturates, and its failsafe levels.
struct SpanLimits {
  double saturation_low = 3.8;
  double saturation_high = 20.5;
  double failsafe_low = 3.6;
  double failsafe_high = 22.0;
};

// The limits of a span setting (CURROUTPSPAN): 2 "4-20mA(25mA)HART", 5 "4-20mA HART",
// 7 "4-20mA HART NAM.", 9 "4-20mA HART US"; any other value as 5.
SpanLimits LimitsOfSpan(std::int32_t span);

enum class CurrentFailsafe : std::uint8_t { Minimum, Maximum, Hold, ActualValue };

struct LoopConfig {
  bool has_primary = true;  // the output has a quantity assigned (not "OFF")
  double lower = 0;         // the primary variable at 4 mA, in its unit
  double upper = 0;         // at 20 mA
  bool symmetric = false;   // the output shows the magnitude of the primary variable
  SpanLimits limits;
  bool failsafe = false;  // the device has failed (or simulates it)
  CurrentFailsafe failsafe_mode = CurrentFailsafe::Minimum;
  std::optional<double> simulated;  // current simulation
  std::int32_t adjust = 0;          // trim selection: 1 holds 4 mA, 2 holds 20 mA
  std::optional<double> fixed;      // fixed by the host (command 40)
  bool multidrop = false;           // a polling address other than 0: 4 mA
};

struct LoopOutput {
  double current = 4;
  double percent = 0;  // the primary variable's percent of range, whatever the current does
  bool saturated = false;
  bool fixed = false;  // the current does not follow the primary variable
};

// `held` is the current before the failure, for the failsafe mode "hold".
LoopOutput LoopCurrent(const LoopConfig& config, double primary, double held);

// The percent of range of a value between the range values (0 when they coincide).
double PercentOfRange(double value, double lower, double upper);

}  // namespace device
