// Conditions read their operands afresh through the Kernel, an empty or unknown value as 0.

#include <gtest/gtest.h>

#include "refhost/model.h"
#include "support/fixture.h"
#include "variables/condition.h"

namespace {

using host::Variant;
using namespace variables;

class ConditionTest : public ::testing::Test {
 protected:
  // Every item computed once, so that the Kernel's lookups below compute nothing on the side.
  ConditionTest() { fixture.model.ComputeAll(); }

  // Evaluate is handed the model's Kernel and classes on each call, so a SetValue between two
  // calls is seen by the next one.
  bool Holds(const Condition& condition) {
    return Evaluate(condition, fixture.model.kernel(), fixture.model.classes());
  }
  // Counts journal entries named "Kernel.GetVariable", each bool match adding 1; the tests enable
  // or clear the journal just before the calls they mean to count.
  int Reads() {
    int reads = 0;
    for (const auto& call : fixture.model.journal().Calls()) reads += call == "Kernel.GetVariable";
    return reads;
  }
  testing_support::Fixture fixture;
};

TEST_F(ConditionTest, ComparesTheCurrentValueWithTheConstant) {
  fixture.model.SetValue("HMISTATELOCKING", Variant::Byte(2));
  EXPECT_TRUE(Holds(Eq("HMISTATELOCKING", 2)));
  EXPECT_FALSE(Holds(Ne("HMISTATELOCKING", 2)));
  EXPECT_TRUE(Holds(Ge("HMISTATELOCKING", 2)));
  EXPECT_FALSE(Holds(Gt("HMISTATELOCKING", 2)));
  EXPECT_TRUE(Holds(Le("HMISTATELOCKING", 2)));
  EXPECT_FALSE(Holds(Lt("HMISTATELOCKING", 2)));
  EXPECT_TRUE(Holds(Eq("HMISTATELOCKING", 1) || Eq("HMISTATELOCKING", 2)));
  // The && is false because its second part fails for the HMIASSIGNLINE value that ComputeAll
  // left.
  EXPECT_FALSE(Holds(Eq("HMISTATELOCKING", 2) && Eq("HMIASSIGNLINE", 35)));
  EXPECT_TRUE(Holds(!Eq("HMISTATELOCKING", 3)));
  // A default-constructed Condition holds.
  EXPECT_TRUE(Holds(Condition()));
}

TEST_F(ConditionTest, EmptyAndUnknownValuesCountAsZero) {
  EXPECT_TRUE(Holds(Eq("TOTASSIGN1", 0)));
  EXPECT_TRUE(Holds(Eq("NO_SUCH_VARIABLE", 0)));
  fixture.model.SetValue("TOTASSIGN1", Variant::Text("not a number"));
  // Text that is not a number reads as 0.
  EXPECT_TRUE(Holds(Eq("TOTASSIGN1", 0)));
  fixture.model.SetValue("TOTASSIGN1", Variant::Double(2.5));
  // 2.5 is compared as it is: it lies above 2 and below 3, so it is not cut to a whole number
  // first.
  EXPECT_TRUE(Holds(Gt("TOTASSIGN1", 2) && Lt("TOTASSIGN1", 3)));
}

TEST_F(ConditionTest, ReadsEveryOperandOfAndAndOrEachTimeItOccurs) {
  fixture.model.journal().Enable();
  Holds((Eq("HMIASSIGNLINE", 1) && Eq("HMIASSIGNLINE", 3)) || Eq("HMISTATELOCKING", 2));
  // Three reads for three operands: HMIASSIGNLINE is read twice, once per occurrence, and the &&
  // does not stop early even though at most one of its parts can hold.
  EXPECT_EQ(Reads(), 3);
}

TEST_F(ConditionTest, AndThenStopsAtAFailedFirstPart) {
  const Condition rule = AndThen(Eq("HWBLOCKTABLEENTRY2", 68),
                                 Eq("PULSEFREQOUTPOPERATIONMODE", 1) && Ne("FREQOUTPASSIGN", 0));
  fixture.model.journal().Enable();
  fixture.model.SetValue("HWBLOCKTABLEENTRY2", Variant::Byte(69));
  EXPECT_FALSE(Holds(rule));
  // Only HWBLOCKTABLEENTRY2 is read: 69 fails the first part, so the && after it is never
  // evaluated.
  EXPECT_EQ(Reads(), 1);

  fixture.model.journal().Clear();
  fixture.model.SetValue("HWBLOCKTABLEENTRY2", Variant::Byte(68));
  fixture.model.SetValue("PULSEFREQOUTPOPERATIONMODE", Variant::Byte(1));
  fixture.model.SetValue("FREQOUTPASSIGN", Variant::Byte(2));
  EXPECT_TRUE(Holds(rule));
  // One read for the first part, plus one for each operand of the &&.
  EXPECT_EQ(Reads(), 3);
}

TEST_F(ConditionTest, ReadsThroughANewReferenceEveryTime) {
  fixture.model.journal().Enable();
  Holds(Eq("HMISTATELOCKING", 1));
  EXPECT_EQ(fixture.model.journal().Calls(),
            (std::vector<std::string>{"HostClasses.NewItemReference", "ItemReference.SetReference",
                                      "Kernel.GetVariable", "Variable.Value"}));
}

}  // namespace
