// The 4-20 mA current output: the primary variable through the range values, and everything that
// holds the current elsewhere.

#include <gtest/gtest.h>

#include "tools/simdevice/loop_current.h"

namespace {

using device::CurrentFailsafe;
using device::LoopConfig;

struct LoopCase {
  const char* what;
  LoopConfig config;
  double primary;
  double current;
  double percent;
  bool saturated;
  bool fixed;
};

LoopConfig Range(double lower = 0, double upper = 3600) {
  LoopConfig config;
  config.lower = lower;
  config.upper = upper;
  return config;
}

LoopConfig With(LoopConfig config, auto change) {
  change(config);
  return config;
}

class LoopCurrentCase : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopCurrentCase, GivesTheCurrentPercentAndFlags) {
  const LoopCase& c = GetParam();
  const device::LoopOutput out = device::LoopCurrent(c.config, c.primary, 12.5);
  EXPECT_NEAR(out.current, c.current, 1e-9) << c.what;
  EXPECT_NEAR(out.percent, c.percent, 1e-9) << c.what;
  EXPECT_EQ(out.saturated, c.saturated) << c.what;
  EXPECT_EQ(out.fixed, c.fixed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopCurrentCase,
    testing::Values(
        LoopCase{"a quarter of the range", Range(), 900, 8, 25, false, false},
        LoopCase{"a reversed range", Range(3600, 0), 900, 16, 75, false, false},
        LoopCase{"above the range saturates", Range(), 5000, 20.5, 138.88888888888889, true, false},
        LoopCase{"below the range saturates", Range(), -100, 3.8, -2.7777777777777777, true, false},
        LoopCase{"the 25 mA span reaches further",
                 With(Range(), [](auto& c) { c.limits = device::LimitsOfSpan(2); }), 4000,
                 4 + 16 * 4000.0 / 3600, 111.11111111111111, false, false},
        LoopCase{"symmetric: the magnitude", With(Range(), [](auto& c) { c.symmetric = true; }),
                 -900, 8, 25, false, false},
        LoopCase{"failsafe minimum", With(Range(), [](auto& c) { c.failsafe = true; }), 900, 3.6,
                 25, false, false},
        LoopCase{"failsafe maximum",
                 With(Range(),
                      [](auto& c) {
                        c.failsafe = true;
                        c.failsafe_mode = CurrentFailsafe::Maximum;
                      }),
                 900, 22, 25, false, false},
        LoopCase{"failsafe holds the current before",
                 With(Range(),
                      [](auto& c) {
                        c.failsafe = true;
                        c.failsafe_mode = CurrentFailsafe::Hold;
                      }),
                 900, 12.5, 25, false, false},
        LoopCase{"failsafe with the actual value",
                 With(Range(),
                      [](auto& c) {
                        c.failsafe = true;
                        c.failsafe_mode = CurrentFailsafe::ActualValue;
                      }),
                 900, 8, 25, false, false},
        LoopCase{"current simulation", With(Range(), [](auto& c) { c.simulated = 17.0; }), 900, 17,
                 25, false, true},
        LoopCase{"trim at 20 mA", With(Range(), [](auto& c) { c.adjust = 2; }), 5000, 20,
                 138.88888888888889, false, true},
        LoopCase{"fixed by the host over a simulation",
                 With(Range(),
                      [](auto& c) {
                        c.simulated = 17.0;
                        c.fixed = 6.0;
                      }),
                 900, 6, 25, false, true},
        LoopCase{"multidrop holds 4 mA over everything",
                 With(Range(),
                      [](auto& c) {
                        c.fixed = 6.0;
                        c.multidrop = true;
                      }),
                 900, 4, 25, false, true},
        LoopCase{"no quantity assigned", With(Range(), [](auto& c) { c.has_primary = false; }), 900,
                 4, 0, false, false}));

}  // namespace
