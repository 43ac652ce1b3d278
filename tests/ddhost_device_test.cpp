// The simulated device: its factory configuration against the component's variables.

#include <gtest/gtest.h>

#include <set>

#include "frame/dd_data_model.h"
#include "frame/kind_tables.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/factory_configuration.h"
#include "tools/simdevice/simulated_device.h"

namespace {

TEST(SimulatedDevice, FactoryConfigurationGivesEveryVariableOneValue) {
  std::set<std::string_view> configured;
  for (const device::FactoryValue& value : device::FactoryValues()) {
    EXPECT_TRUE(configured.insert(value.name).second) << value.name << " configured twice";
  }
  std::set<std::string_view> variables;
  for (const auto* record : frame::VariableTable().records()) variables.insert(record->name);
  EXPECT_EQ(configured, variables);
}

TEST(SimulatedDevice, FactoryValuesFitTheirVariablesTypes) {
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  for (const device::FactoryValue& value : device::FactoryValues()) {
    const wire::WireType type = device.TypeOf(value.name);
    if (wire::WireSize(type) == 0) continue;  // a variable the component gives no wire type
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(wire::Encode(type, value.setting.ToVariant(), bytes), "") << value.name;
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

// What the device answers to one write of command 175 (parameter number, value) or one read of
// command 174, at a device state. The first reply byte is the response code.
struct DeviceCase {
  const char* what;
  std::int32_t command;
  std::uint16_t parameter;
  const char* variable;  // the value's variable for a write, its wire type taken from the device
  double value;
  std::vector<std::pair<const char*, double>> state;
  std::uint8_t response_code;
};

void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << c.what;
}

class SimulatedDeviceAnswer : public testing::TestWithParam<DeviceCase> {};

TEST_P(SimulatedDeviceAnswer, GivesTheResponseCodeARealDeviceWould) {
  const DeviceCase& c = GetParam();
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  for (const auto& [name, value] : c.state) device.Set(name, host::Variant::Double(value));
  std::vector<std::uint8_t> request = {static_cast<std::uint8_t>(c.parameter >> 8),
                                       static_cast<std::uint8_t>(c.parameter & 0xFF), 1};
  if (c.command == 175) {
    request.push_back(0);  // the unit code, not acted on
    ASSERT_EQ(wire::Encode(device.TypeOf(c.variable), host::Variant::Double(c.value), request), "");
  }
  const auto reply = device.Answer(c.command, request);
  ASSERT_TRUE(reply.has_value());
  ASSERT_FALSE(reply->empty());
  EXPECT_EQ((*reply)[0], c.response_code);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SimulatedDeviceAnswer,
    testing::Values(
        DeviceCase{"read of a known parameter", 174, 1638, "", 0, {}, 0},
        DeviceCase{"read of an unknown parameter number", 174, 0xFFFF, "", 0, {}, 2},
        DeviceCase{
            "write above the maximum", 175, 1638, "HMIDAMPING", 101, {{"HMISTATELOCKING", 1}}, 3},
        DeviceCase{
            "write below the minimum", 175, 1639, "HMILCDCONTRAST", 5, {{"HMISTATELOCKING", 1}}, 4},
        DeviceCase{"write of a value outside every entry",
                   175,
                   869,
                   "SYSUNITMASS",
                   99,
                   {{"HMISTATELOCKING", 1}},
                   6},
        DeviceCase{"write while locked", 175, 1638, "HMIDAMPING", 5, {{"HMISTATELOCKING", 0}}, 7},
        DeviceCase{"write within range", 175, 1638, "HMIDAMPING", 5, {{"HMISTATELOCKING", 1}}, 0},
        // Offered by a host only once its pre-edit method has allowed it; the device holds no such
        // flag of the host and takes any value of its list.
        DeviceCase{"entry that a host offers under a flag of its own",
                   175,
                   8549,
                   "SYSPARAMEASURINGMODE",
                   1,
                   {{"HMISTATELOCKING", 1}, {"is_RelSymmetry", 0}},
                   0}));
