// The simulated device: its factory configuration against the component's variables.

#include <gtest/gtest.h>

#include <set>

#include "frame/dd_data_model.h"
#include "frame/kind_tables.h"
#include "tools/hartio/wire/response_codes.h"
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

namespace {

// A request that a later revision of HART made longer: the device answers it as if the bytes past
// its own layout were not there. `read_for_data`: a read whose reply data is a request of the
// command (the write of what was read); 0 for a request of `plain` bytes.
struct LongerRequest {
  const char* what;
  std::int32_t command;
  std::int32_t read_for_data;
  std::vector<std::uint8_t> plain;
  std::vector<std::uint8_t> extra;
};

void PrintTo(const LongerRequest& c, std::ostream* out) {
  *out << c.what;
}

class SimulatedDeviceLongerRequest : public testing::TestWithParam<LongerRequest> {};

std::vector<std::uint8_t> RequestOf(device::SimulatedDevice& device, const LongerRequest& c) {
  if (c.read_for_data == 0) return c.plain;
  const auto read = device.Answer(c.read_for_data, {});
  EXPECT_TRUE(read && read->size() > wire::kStatusBytes);
  return std::vector<std::uint8_t>(read->begin() + wire::kStatusBytes, read->end());
}

TEST_P(SimulatedDeviceLongerRequest, IsAnsweredAsTheRequestOfItsOwnLayout) {
  const LongerRequest& c = GetParam();
  frame::DDDataModel component;
  device::SimulatedDevice as_laid_out(component);
  device::SimulatedDevice with_more(component);
  const std::vector<std::uint8_t> request = RequestOf(as_laid_out, c);
  std::vector<std::uint8_t> longer = request;
  longer.insert(longer.end(), c.extra.begin(), c.extra.end());

  const auto expected = as_laid_out.Answer(c.command, request);
  const auto answered = with_more.Answer(c.command, longer);
  ASSERT_TRUE(expected.has_value());
  ASSERT_TRUE(answered.has_value());
  EXPECT_NE((*expected)[0], wire::kTooFewDataBytes.code);
  EXPECT_EQ(*answered, *expected);
}

INSTANTIATE_TEST_SUITE_P(
    LaterRevisions, SimulatedDeviceLongerRequest,
    testing::Values(LongerRequest{"0 with one byte more", 0, 0, {}, {0}},
                    LongerRequest{"6 with the loop current mode", 6, 0, {0}, {1}},
                    LongerRequest{"12 with one byte more", 12, 0, {}, {0}},
                    LongerRequest{"13 with one byte more", 13, 0, {}, {0}},
                    LongerRequest{"15 with one byte more", 15, 0, {}, {0}},
                    LongerRequest{"16 with one byte more", 16, 0, {}, {0}},
                    LongerRequest{"17 with one byte more", 17, 12, {}, {0}},
                    LongerRequest{"18 with one byte more", 18, 13, {}, {0}},
                    LongerRequest{"19 with one byte more", 19, 16, {}, {0}},
                    LongerRequest{"38 with the change counter", 38, 0, {}, {0, 7}},
                    LongerRequest{"48 with one byte more", 48, 0, {}, {0}}));

TEST(SimulatedDevice, RefusesARequestShorterThanItsLayout) {
  frame::DDDataModel component;
  device::SimulatedDevice device(component);
  for (const auto& [command, request] :
       std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>>{
           {6, {}}, {19, {0x01, 0x96}}, {17, std::vector<std::uint8_t>(23, 0x20)}}) {
    const auto reply = device.Answer(command, request);
    ASSERT_TRUE(reply.has_value()) << command;
    EXPECT_EQ((*reply)[0], wire::kTooFewDataBytes.code) << command;
  }
}

}  // namespace
