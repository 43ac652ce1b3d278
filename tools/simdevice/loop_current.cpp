/*
 * Computes the simulated 4-20 mA output. LimitsOfSpan gives the saturation and failsafe levels for
 * a span setting, and PercentOfRange maps the primary variable onto its range values. LoopCurrent
 * turns that percent into a current, clamps it, applies the failsafe, then applies each override
 * that is set, with later ones replacing earlier ones.
 */
#include "tools/simdevice/loop_current.h"

#include <algorithm>
#include <cmath>

namespace device {
namespace {

constexpr double kLow = 4;
constexpr double kHigh = 20;

}  // namespace

SpanLimits LimitsOfSpan(std::int32_t span) {
  switch (span) {
    case 2:  // 4-20 mA, on to 25 mA
      return {.saturation_low = 3.8,
              .saturation_high = 25.0,
              .failsafe_low = 3.6,
              .failsafe_high = 25.0};
    case 7:  // NAMUR
      return {.saturation_low = 3.8,
              .saturation_high = 20.5,
              .failsafe_low = 3.6,
              .failsafe_high = 21.0};
    case 9:  // US
      return {.saturation_low = 3.9,
              .saturation_high = 20.8,
              .failsafe_low = 3.75,
              .failsafe_high = 22.6};
    default:
      // Span 5 and every unknown value get the defaults of SpanLimits.
      return {};
  }
}

double PercentOfRange(double value, double lower, double upper) {
  // Equal range values would divide by zero, so they give 0.
  if (upper == lower) return 0;
  return (value - lower) / (upper - lower) * 100;
}

LoopOutput LoopCurrent(const LoopConfig& config, double primary, double held) {
  LoopOutput out;
  const double shown = config.symmetric ? std::fabs(primary) : primary;
  if (config.has_primary) {
    out.percent = PercentOfRange(shown, config.lower, config.upper);
    // For example, with range 0 to 100, a value of 50 gives 50% and 12 mA. A value of 120 gives
    // 23.2 mA, which the default limits clamp to 20.5 and mark as saturated.
    const double current = kLow + (kHigh - kLow) * out.percent / 100;
    out.current = std::clamp(current, config.limits.saturation_low, config.limits.saturation_high);
    out.saturated = out.current != current;
  } else {
    out.current = kLow;
  }
  if (config.failsafe) {
    switch (config.failsafe_mode) {
      case CurrentFailsafe::Minimum:
        out.current = config.limits.failsafe_low;
        break;
      case CurrentFailsafe::Maximum:
        out.current = config.limits.failsafe_high;
        break;
      case CurrentFailsafe::Hold:
        out.current = held;
        break;
      case CurrentFailsafe::ActualValue:
        break;
    }
    // Saturation survives the failsafe only in the ActualValue mode, where the current is left as
    // computed.
    out.saturated = out.saturated && config.failsafe_mode == CurrentFailsafe::ActualValue;
  }
  const auto fix = [&](double current) {
    out.current = current;
    out.saturated = false;
    out.fixed = true;
  };
  // Multidrop comes last, so it beats the fixed current, the trim and the simulation.
  if (config.simulated) fix(*config.simulated);
  if (config.adjust == 1) fix(kLow);
  if (config.adjust == 2) fix(kHigh);
  if (config.fixed) fix(*config.fixed);
  if (config.multidrop) fix(kLow);
  return out;
}

}  // namespace device
