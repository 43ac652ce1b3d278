// The device's unit selectors as HART unit codes and sizes: each table has a row for every entry
// the component gives its selector, the codes are those of the HART common table, and values go
// to the base unit and back.

#include <gtest/gtest.h>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "support/fixture.h"
#include "tools/simdevice/unit_codes.h"

namespace {

using device::Quantity;

TEST(UnitCodes, EverySelectorEntryHasARowInItsPlace) {
  testing_support::Fixture fixture;
  for (const Quantity quantity : device::kQuantities) {
    const std::string_view selector = device::SystemUnitSelector(quantity);
    fixture.Compute(host::ItemKind::Variable, selector);
    auto variable = fixture.model.Variable(selector);
    ASSERT_TRUE(variable) << selector;
    const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
    ASSERT_NE(type, nullptr) << selector;
    ASSERT_EQ(type->entries.size(), device::UnitRows(quantity).size()) << selector;
    for (std::size_t i = 0; i < type->entries.size(); ++i) {
      EXPECT_EQ(type->entries[i].first, static_cast<std::int32_t>(i)) << selector;
    }
  }
}

TEST(UnitCodes, CodesAreThoseOfTheHartTable) {
  struct Case {
    Quantity quantity;
    int selector;
    std::uint8_t code;
  };
  for (const Case c : {
           Case{Quantity::MassFlow, 6, 75},              // kg/h
           Case{Quantity::MassFlow, 10, 78},             // t/h
           Case{Quantity::MassFlow, 18, 82},             // lb/h
           Case{Quantity::MassFlow, 3, 253},             // g/d: no code
           Case{Quantity::VolumeFlow, 10, 19},           // m³/h
           Case{Quantity::VolumeFlow, 17, 17},           // l/m
           Case{Quantity::VolumeFlow, 45, 16},           // US gal/m
           Case{Quantity::VolumeFlow, 62, 134},          // US bbl/h (42 gal)
           Case{Quantity::CorrectedVolumeFlow, 6, 121},  // Nm³/h
           Case{Quantity::Density, 4, 92},               // kg/m³
           Case{Quantity::Density, 0, 91},               // g/cm³
           Case{Quantity::Density, 7, 253},              // SD20°C
           Case{Quantity::Temperature, 0, 32},           // °C
           Case{Quantity::Temperature, 1, 35},           // K
           Case{Quantity::Temperature, 2, 33},           // °F
           Case{Quantity::Mass, 1, 61},                  // kg
           Case{Quantity::Volume, 2, 43},                // m³
           Case{Quantity::CorrectedVolume, 1, 166},      // Nm³
       }) {
    EXPECT_EQ(device::UnitCode(c.quantity, c.selector), c.code)
        << device::SystemUnitSelector(c.quantity) << " " << c.selector;
  }
  EXPECT_EQ(device::UnitCode(Quantity::MassFlow, 24), 253);  // outside the table
  EXPECT_EQ(device::SelectorOf(Quantity::MassFlow, 75), 6);
  EXPECT_EQ(device::SelectorOf(Quantity::Density, 91), 0);  // the first of g/cm³ and g/cc
  EXPECT_FALSE(device::SelectorOf(Quantity::MassFlow, 253));
  EXPECT_FALSE(device::SelectorOf(Quantity::MassFlow, 19));  // a volume flow code
}

TEST(UnitCodes, ValuesGoToTheBaseUnitAndBack) {
  EXPECT_DOUBLE_EQ(device::ToBase(Quantity::MassFlow, 6, 3600), 1);            // kg/h -> kg/s
  EXPECT_DOUBLE_EQ(device::FromBase(Quantity::MassFlow, 10, 1), 3.6);          // kg/s -> t/h
  EXPECT_DOUBLE_EQ(device::FromBase(Quantity::VolumeFlow, 18, 1e-3), 3600);    // -> l/h
  EXPECT_NEAR(device::FromBase(Quantity::Density, 11, 1000), 62.42796, 1e-5);  // lb/ft³
  EXPECT_NEAR(device::FromBase(Quantity::Temperature, 2, 100), 212, 1e-12);    // °F
  EXPECT_NEAR(device::FromBase(Quantity::Temperature, 1, 0), 273.15, 1e-12);   // K
  EXPECT_NEAR(device::FromBase(Quantity::Temperature, 3, 0), 491.67, 1e-9);    // R
  for (const Quantity quantity : device::kQuantities) {
    for (std::size_t selector = 0; selector < device::UnitRows(quantity).size(); ++selector) {
      const double there = device::FromBase(quantity, selector, 12.5);
      EXPECT_NEAR(device::ToBase(quantity, selector, there), 12.5, 1e-9)
          << device::SystemUnitSelector(quantity) << " " << selector;
    }
  }
}

}  // namespace
