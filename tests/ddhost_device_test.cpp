// The simulated device: its factory configuration against the component's variables.

#include <gtest/gtest.h>

#include <set>

#include "frame/dd_data_model.h"
#include "tools/ddhost/device/factory_configuration.h"
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/device/simulated_device.h"
#include "variables/catalogue/catalogue.h"

namespace {

TEST(SimulatedDevice, FactoryConfigurationGivesEveryVariableOneValue) {
  std::set<std::string_view> configured;
  for (const device::FactoryValue& value : device::FactoryValues()) {
    EXPECT_TRUE(configured.insert(value.name).second) << value.name << " configured twice";
  }
  std::set<std::string_view> variables;
  for (const auto* record : variables::Catalogue()) variables.insert(record->name);
  EXPECT_EQ(configured, variables);
}

TEST(SimulatedDevice, FactoryValuesFitTheirVariablesTypes) {
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  for (const device::FactoryValue& value : device::FactoryValues()) {
    const device::WireType type = device.TypeOf(value.name);
    if (device::WireSize(type) == 0) continue;  // a variable the component gives no wire type
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(device::Encode(type, value.setting.ToVariant(), bytes), "") << value.name;
  }
}

TEST(SimulatedDevice, AccessCodesDifferFromEachOtherAndFromTheCustomerCode) {
  const device::AccessCodes& codes = device::FactoryAccessCodes();
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  const double customer = device.Get("HMIPRIVATECODE").ToNumber();
  EXPECT_NE(codes.service, codes.administrator);
  EXPECT_NE(codes.service, customer);
  EXPECT_NE(codes.administrator, customer);
  for (const std::int32_t code : {codes.service, codes.administrator}) {
    EXPECT_GT(code, 0);
    EXPECT_LE(code, 9999);  // HMIACCESSCODE's range
  }
}

}  // namespace
