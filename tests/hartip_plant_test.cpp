// Many simulated devices behind one server: a device of a plant answers as a lone device in the
// same state does, byte for byte, however the requests to the devices interleave; the cache of
// command definitions changes no answer; a frame finds its device by long address, polling
// address or tag; plant files are read strictly.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/dd_data_model.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/plant_file.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"

namespace {

using host::Variant;

// One request to a device: a command number and its encoded request data.
struct Request {
  std::int32_t command = 0;
  std::vector<std::uint8_t> data;
};

// Every command number with no data (most are refused or answered from the device's own
// commands), then each transaction of each of the component's commands with its request encoded
// from the device's values, an array-member request once for each parameter its index can name.
std::vector<Request> EveryRequest(device::SimulatedDevice& device) {
  std::vector<Request> requests;
  // All 256 numbers with empty data come first.
  for (std::int32_t number = 0; number < 256; ++number) requests.push_back({number, {}});
  refhost::Model& model = device.definitions().model();
  for (const auto& [number, name] : device.definitions().commands()) {
    // Each command the device defines is read from the model by its name.
    const device::CommandDefinition command = device::ReadCommand(model, name);
    for (const device::TransactionFields& transaction : command.transactions) {
      std::string index;
      for (const wire::Field& field : transaction.request) {
        // The last request field that both is an index and names a variable becomes the index, and
        // its values are enumerated below.
        if (field.index && !field.variable.empty()) index = field.variable;
      }
      // With no index field, a single empty Variant stands as the only choice, so the transaction
      // yields one request.
      std::vector<Variant> choices = {Variant()};
      if (!index.empty()) choices = refhost::IndexValues(model, index);
      for (const Variant& choice : choices) {
        // The index variable takes the current choice, and every other field takes the device's
        // current value.
        const auto value_of = [&](const wire::Field& field) {
          return field.variable == index ? choice : device.Get(field.variable);
        };
        Request request{number, {}};
        // A truthy result from EncodeFields drops the request, so only requests that encoded are
        // kept.
        if (wire::EncodeFields(transaction.request, value_of, request.data)) continue;
        requests.push_back(std::move(request));
      }
    }
  }
  return requests;
}

// A device set up as the n-th of a plant: its own identity and a process of its own.
void SetUpAsNumber(device::SimulatedDevice& device, int n) {
  // For n = 2, the tag is "FT-102", the device id 502, the polling address 0 (n % 2), the profile
  // "sine" and the seed 9.
  device.Set("tag", Variant::Text("FT-" + std::to_string(100 + n)));
  device.Set("device_id", Variant::Long(500 + n));
  device.Set("polling_address", Variant::Long(n % 2));
  device.Set("process.flow_profile", Variant::Text(n == 0 ? "ramp" : n == 1 ? "steps" : "sine"));
  device.Set("process.seed", Variant::Long(7 + n));
}

TEST(CommandCache, AnswersAsComputingEveryDefinitionAfresh) {
  frame::DDDataModel component;
  device::SimulatedDevice cached(component);
  device::SimulatedDevice uncached(component);
  // Both devices share one component and one clock; only the command cache setting differs.
  uncached.definitions().command_cache().Enable(false);
  device::ManualClock clock;
  cached.Start(clock);
  uncached.Start(clock);
  const std::vector<Request> requests = EveryRequest(cached);
  // Checking that the list has more than 400 requests keeps the comparison from passing on too few
  // of them.
  ASSERT_GT(requests.size(), 400u);
  for (int round = 0; round < 2; ++round) {
    for (const Request& request : requests) {
      // Advancing the clock half a unit per request lets the simulated process move between
      // answers.
      clock.Advance(0.5);
      ASSERT_EQ(cached.Answer(request.command, request.data),
                uncached.Answer(request.command, request.data))
          << "command " << request.command << ", round " << round;
    }
  }
  EXPECT_EQ(cached.State(), uncached.State());
  const device::CommandCache& cache = cached.definitions().command_cache();
  // More hits than misses shows the cached device really answered from its cache.
  EXPECT_GT(cache.hits(), cache.misses());
}

TEST(Plant, EachDeviceAnswersAsALoneDeviceInItsState) {
  frame::DDDataModel component;
  constexpr int kDevices = 3;
  device::Plant plant(component);
  std::vector<std::unique_ptr<device::SimulatedDevice>> lone;
  device::ManualClock clock;
  for (int n = 0; n < kDevices; ++n) {
    SetUpAsNumber(plant.Add(), n);
    lone.push_back(std::make_unique<device::SimulatedDevice>(component));
    SetUpAsNumber(*lone.back(), n);
  }
  plant.Start(clock);
  for (auto& device : lone) device->Start(clock);
  // The requests come from plant device 0 and are sent to every device, plant and lone alike.
  const std::vector<Request> requests = EveryRequest(plant.Use(0));
  // The devices take turns request by request, in an order that changes, so that each request
  // finds another device's values in the shared model.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    clock.Advance(0.25);
    for (int turn = 0; turn < kDevices; ++turn) {
      // n = (i + turn × (i % 2 + 1)) % 3. For i = 0 the turns give 0,1,2; for i = 1, 1,0,2; for i
      // = 2, 2,0,1. This varies which device follows which.
      const int n = static_cast<int>((i + static_cast<std::size_t>(turn) * (i % 2 + 1)) % kDevices);
      const Request& request = requests[i];
      ASSERT_EQ(plant.Use(static_cast<std::size_t>(n)).Answer(request.command, request.data),
                lone[static_cast<std::size_t>(n)]->Answer(request.command, request.data))
          << "device " << n << ", command " << request.command;
    }
  }
  for (int n = 0; n < kDevices; ++n) {
    // After all requests, each plant device's whole state must equal its lone twin's.
    EXPECT_EQ(plant.Use(static_cast<std::size_t>(n)).State(),
              lone[static_cast<std::size_t>(n)]->State())
        << "device " << n;
  }
}

wire::Frame LongFrame(std::uint32_t device_id, std::uint8_t command,
                      std::vector<std::uint8_t> data = {}) {
  wire::Frame frame;
  // The first two arguments are the same for every frame here, so only device_id tells the devices
  // apart; the primary-master bit marks the frame as the host's.
  frame.address = wire::DeviceLongAddress(17, 83, device_id);
  frame.address[0] |= wire::kPrimaryMaster;
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

// Packed ASCII of an 8-character tag: "FT-102  ".
std::vector<std::uint8_t> PackedTag(device::SimulatedDevice& device) {
  std::vector<std::uint8_t> bytes;
  // Encode reports a problem as text; an empty string means the tag was packed into bytes.
  EXPECT_EQ(wire::Encode(device.TypeOf("tag"), device.Get("tag"), bytes), "");
  return bytes;
}

TEST(PlantResponder, FindsTheDeviceByLongAddressPollingAddressAndTag) {
  frame::DDDataModel component;
  device::Plant plant(component);
  for (int n = 0; n < 3; ++n) SetUpAsNumber(plant.Add(), n);
  const std::vector<std::uint8_t> tag_of_2 = PackedTag(plant.Use(2));
  device::PlantResponder responder(plant);

  // The expected device is the plant index that should be chosen, or nullopt when no device should
  // take the frame.
  struct Case {
    const char* what;
    wire::Frame frame;
    std::optional<std::size_t> device;
  };
  wire::Frame short_frame;
  short_frame.long_address = false;
  // A short frame carries the polling address, here 1, in its one address byte beside the master
  // bit. Of the three devices, only device 1 has polling address 1.
  short_frame.address[0] = wire::kPrimaryMaster | 1;
  wire::Frame broadcast = LongFrame(0, 11, tag_of_2);
  // Command 11 with an address that is only the master bit; the device is picked by the packed tag
  // in the data, here device 2's.
  broadcast.address = {wire::kPrimaryMaster, 0, 0, 0, 0};
  wire::Frame other_tag = broadcast;
  // Six bytes that match no device's tag.
  other_tag.data = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  const Case cases[] = {
      {"long address of device 1", LongFrame(501, 3), 1},
      {"long address of device 2", LongFrame(502, 0), 2},
      {"an id no device has", LongFrame(503, 0), std::nullopt},
      {"first device at polling address 1", short_frame, 1},
      {"tag of device 2", broadcast, 2},
      {"a tag no device has", other_tag, std::nullopt},
  };
  for (const Case& c : cases) {
    // Addressed says whether any device takes the frame, and chosen gives which one.
    EXPECT_EQ(responder.Addressed(c.frame), c.device.has_value()) << c.what;
    if (c.device) {
      EXPECT_EQ(responder.chosen(), *c.device) << c.what;
    }
  }

  // A device whose tag changes is found by its new tag, and no longer by the old one.
  plant.Use(2).Set("tag", Variant::Text("Z9"));
  EXPECT_FALSE(responder.Addressed(broadcast));
  broadcast.data = PackedTag(plant.Use(2));
  ASSERT_TRUE(responder.Addressed(broadcast));
  EXPECT_EQ(responder.chosen(), 2u);
  EXPECT_EQ(plant.Use(1).Get("tag"), Variant::Text("FT-101"));

  // Command 38 clears the configuration-changed flag of the device addressed, and of no other.
  for (std::size_t n = 0; n < 3; ++n) {
    // All three devices get the flag, so a clear on the wrong device would show.
    plant.Use(n).Set("device_status", Variant::Long(device::kConfigurationChanged));
  }
  // Device id 500 is device 0.
  ASSERT_TRUE(responder.Addressed(LongFrame(500, 38)));
  const auto reply = responder.Answer(38, {});
  ASSERT_TRUE(reply.has_value());
  // Reply byte 1 is the device status, and its configuration-changed bit must be cleared.
  EXPECT_EQ(reply->at(1) & device::kConfigurationChanged, 0);
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(plant.Use(n).Get("device_status").ToNumber(),
              n == 0 ? 0 : device::kConfigurationChanged)
        << "device " << n;
  }
}

TEST(PlantResponder, RefusesTwoDevicesWithOneLongAddress) {
  frame::DDDataModel component;
  device::Plant plant(component);
  SetUpAsNumber(plant.Add(), 0);
  // Both devices get number 0, hence the same device id 500 and so the same long address; building
  // the responder throws.
  SetUpAsNumber(plant.Add(), 0);
  EXPECT_THROW(device::PlantResponder{plant}, std::invalid_argument);
}

TEST(PlantFile, ReadsOneDevicePerLine) {
  // The columns are tag, id, polling address, state file and settings. A '-' takes the default,
  // '#' starts a comment, and blank lines are skipped; the third argument is the directory against
  // which relative state files are resolved.
  const std::vector<ddhost::PlantDevice> devices = ddhost::ParsePlant(
      "# tag   id      poll  state       settings\n"
      "FT-101  200001  0     -           process.flow_profile=ramp\n"
      "\n"
      "-       -       3     ft102.json  process.flow_profile=steps process.flow_steps=6  # two\n"
      "FT-103  200003  -     /abs.json\n",
      "plant.txt", "site");
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].tag, "FT-101");
  EXPECT_EQ(devices[0].device_id, 200001u);
  EXPECT_EQ(devices[0].sets, std::vector<std::string>{"process.flow_profile=ramp"});
  EXPECT_EQ(devices[0].where, "plant.txt:2: ");
  // With no tag or id given, both come from the device's position: the second device gets
  // "FT-00002" and kFirstPlantDeviceId + 1.
  EXPECT_EQ(devices[1].tag, "FT-00002");
  EXPECT_EQ(devices[1].device_id, ddhost::kFirstPlantDeviceId + 1);
  EXPECT_EQ(devices[1].polling_address, 3);
  // A relative state file is joined to the base directory; an absolute one is kept as given, and
  // '-' for the polling address gives 0.
  EXPECT_EQ(devices[1].state_file, "site/ft102.json");
  EXPECT_EQ(devices[1].sets.size(), 2u);
  EXPECT_EQ(devices[2].state_file, "/abs.json");
  EXPECT_EQ(devices[2].polling_address, 0);
}

TEST(PlantFile, SaysWhereAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each error names the file and line, then what was expected. The id range is 0..16777215, the
  // polling range 0..63, and a repeated id or tag points back to its first line.
  const Case cases[] = {
      {"FT-1 1 0\n", "p:1: expected TAG DEVICE_ID POLLING_ADDRESS STATE_FILE [NAME=VALUE ...]"},
      {"FT-1 x 0 -\n",
       "p:1: device id: expected a whole number from 0 to 16777215 or -, not \"x\""},
      {"FT-1 16777216 0 -\n",
       "p:1: device id: expected a whole number from 0 to 16777215 or -, not \"16777216\""},
      {"FT-1 1 64 -\n",
       "p:1: polling address: expected a whole number from 0 to 63 or -, not \"64\""},
      {"FT-1 1 0 -\nFT-2 1 0 -\n", "p:2: device id 1 is the device id of line 1 too"},
      {"FT-1 1 0 -\nFT-1 2 0 -\n", "p:2: tag \"FT-1\" is the tag of line 1 too"},
      {"# nothing\n", "p: no device in the plant file"},
  };
  for (const Case& c : cases) {
    try {
      ddhost::ParsePlant(c.text, "p", "");
      ADD_FAILURE() << c.text;
    } catch (const ddhost::UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(PlantFile, AlikeDevicesCountUp) {
  // The tags are zero-padded to five digits, so device 1000 is "FT-01000", and the ids count up
  // from kFirstPlantDeviceId.
  const std::vector<ddhost::PlantDevice> devices = ddhost::AlikeDevices(1000);
  ASSERT_EQ(devices.size(), 1000u);
  EXPECT_EQ(devices[0].tag, "FT-00001");
  EXPECT_EQ(devices[999].tag, "FT-01000");
  EXPECT_EQ(devices[999].device_id, ddhost::kFirstPlantDeviceId + 999);
}

}  // namespace
