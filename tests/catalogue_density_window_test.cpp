// The window of the field density adjustment: the set value must lie within 0.9 to 1.1 times the
// measured density, both ends included, and the density must be positive.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "refhost/model.h"
#include "support/fixture.h"
#include "variables/catalogue/entry_conditions.h"

namespace {

using host::Variant;

struct WindowCase {
  double density;
  double set_value;
  bool in_window;
};

class DensityWindowTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  // Every item computed once, so that the Kernel's lookups compute nothing on the side.
  DensityWindowTest() { fixture.model.ComputeAll(); }
  bool Holds() {
    return variables::Evaluate(variables::catalogue::kDensitySetValueInWindow,
                               fixture.model.kernel(), fixture.model.classes());
  }
  testing_support::Fixture fixture;
};

TEST_P(DensityWindowTest, HoldsWithinTheFactorsOfTheMeasuredDensity) {
  const WindowCase& c = GetParam();
  fixture.model.SetValue("MEASVARDENSITY", Variant::Double(c.density));
  fixture.model.SetValue("PROCPARADENSITYSETVAL", Variant::Double(c.set_value));
  EXPECT_EQ(Holds(), c.in_window);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DensityWindowTest,
    ::testing::Values(WindowCase{1000, 1100, true}, WindowCase{1000, 1100.5, false},
                      WindowCase{1000, 900, true}, WindowCase{1000, 899.5, false},
                      WindowCase{1000, 1000, true},
                      // No window without a positive density.
                      WindowCase{0, 0, false}, WindowCase{-1000, -1000, false}));

TEST_F(DensityWindowTest, ReadsTheSetValueBeforeTheDensityForEachProduct) {
  fixture.model.journal().Enable();
  Holds();
  std::vector<std::string> read;
  for (const refhost::JournalEntry& entry : fixture.model.journal().entries()) {
    if (entry.call == "ItemReference.SetReference") {
      read.push_back(std::get<Variant>(entry.args[0]).AsText());
    }
  }
  EXPECT_EQ(read,
            (std::vector<std::string>{"MEASVARDENSITY", "PROCPARADENSITYSETVAL", "MEASVARDENSITY",
                                      "PROCPARADENSITYSETVAL", "MEASVARDENSITY"}));
}

}  // namespace
