/*
 * Checks the presentation parameter tables: each sub-index array's element count and leading
 * numbers, that numbers are unique within a table and each names a variable the frame's variable
 * table knows, and the lookup of a parameter's number by its name.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/kind_tables.h"
#include "presentation/parameter_tables.h"

namespace {

using namespace presentation;

TEST(ParameterTables, HoldEveryElementInListOrder) {
  EXPECT_EQ(ParameterTable(kParameters1SubIndex1).size(), 228u);
  EXPECT_EQ(ParameterTable(kParameters2SubIndex1).size(), 83u);
  for (auto array : {kParameters1SubIndex2, kParameters1SubIndex3, kParameters1SubIndex4}) {
    ASSERT_EQ(ParameterTable(array).size(), 1u);
    EXPECT_EQ(ParameterTable(array)[0].index, 2);
  }
  const auto first = ParameterTable(kParameters1SubIndex1);
  EXPECT_EQ(first[0].index, 617);
  EXPECT_EQ(first[1].index, 618);
  EXPECT_EQ(first[2].index, 619);
  EXPECT_TRUE(ParameterTable("dynamic_variables").empty());
}

TEST(ParameterTables, NumbersAreUniqueAndNameRegisteredVariables) {
  for (const AddressTable& table : kAddressTables) {
    std::set<int> numbers;
    for (const auto& element : ParameterTable(table)) {
      EXPECT_TRUE(numbers.insert(element.index).second) << table.array << " " << element.index;
      EXPECT_NE(frame::VariableTable().Find(element.variable), nullptr) << element.variable;
    }
  }
}

TEST(ParameterTables, GiveTheNumberOfAParameter) {
  EXPECT_EQ(ParameterNumber(kParameters1SubIndex1, "HMIACCESSCODE"), 1646);
  EXPECT_EQ(ParameterNumber(kParameters1SubIndex1, "HMIACCESSCODECOUNTER"), 1716);
  EXPECT_EQ(ParameterNumber(kParameters1SubIndex1, "PROCPARALOWFLOWCUTONVAL"), 8319);
  EXPECT_EQ(ParameterNumber(kParameters1SubIndex2, "HWBLOCKTABLEENTRY2"), 2);
  EXPECT_FALSE(ParameterNumber(kParameters1SubIndex1, "AMPCORIOLISPARADSPMODE"));
  EXPECT_FALSE(ParameterNumber(kParameters1SubIndex1, "hmiaccesscode"));
}

}  // namespace
