// A NaN written to a parameter: it lies within no range, so the simulated device refuses it
// wherever a range applies, as it refuses a value beyond the range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/dd_data_model.h"
#include "presentation/parameter_tables.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/simulated_device.h"

namespace {

constexpr std::int32_t kWriteMemberOfArray = 175;
constexpr std::uint8_t kValueTooHigh = 3;

TEST(NanWrites, AreRefusedByEveryParameterWithARange) {
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  const auto nan = host::Variant::Double(std::numeric_limits<double>::quiet_NaN());
  // Each address table with the command that writes its members.
  const std::pair<presentation::AddressTable, std::int32_t> tables[] = {
      {presentation::kParameters1SubIndex1, kWriteMemberOfArray},
      {presentation::kParameters2SubIndex1, 177}};
  std::size_t ranged = 0;
  for (const auto& [table, command] : tables) {
    for (const auto& element : presentation::ParameterTable(table)) {
      const std::string name(element.variable);
      const wire::WireType type = device.TypeOf(name);
      if (type.code != static_cast<std::int32_t>(host::TypeCode::Float)) continue;
      const device::SimulatedDevice::Range range = device.RangeOf(name);
      if (!range.min && !range.max) continue;
      ++ranged;
      const auto number = static_cast<std::uint16_t>(element.index);
      std::vector<std::uint8_t> request = {static_cast<std::uint8_t>(number >> 8),
                                           static_cast<std::uint8_t>(number & 0xFF), 1, 0};
      ASSERT_EQ(wire::Encode(type, nan, request), "") << name;
      // Every parameter open to writes, whatever a write taken before did to the access state.
      device.Set("HMISTATELOCKING", host::Variant::Long(3));
      const auto reply = device.Answer(command, request);
      ASSERT_TRUE(reply && !reply->empty()) << name;
      EXPECT_NE((*reply)[0], 0) << name << " took NaN";
      EXPECT_FALSE(std::isnan(device.Get(name).ToNumber())) << name;
    }
  }
  EXPECT_GT(ranged, 100u);
}

// The range that refuses it is the one a value beyond it would meet: too high where a maximum
// applies.
TEST(NanWrites, AreRefusedAsTooHigh) {
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  device.Set("HMISTATELOCKING", host::Variant::Long(3));
  for (const char* name : {"HMIDAMPING", "HMIPRIVATECODE", "CURROUTPASSIGNEDVAL20MA"}) {
    const auto number = presentation::ParameterNumber(presentation::kParameters1SubIndex1, name);
    ASSERT_TRUE(number) << name;
    std::vector<std::uint8_t> request = {static_cast<std::uint8_t>(*number >> 8),
                                         static_cast<std::uint8_t>(*number & 0xFF), 1, 0};
    ASSERT_EQ(
        wire::Encode(device.TypeOf(name),
                     host::Variant::Double(std::numeric_limits<double>::quiet_NaN()), request),
        "");
    const auto reply = device.Answer(kWriteMemberOfArray, request);
    ASSERT_TRUE(reply && !reply->empty()) << name;
    EXPECT_EQ((*reply)[0], kValueTooHigh) << name;
  }
}

}  // namespace
