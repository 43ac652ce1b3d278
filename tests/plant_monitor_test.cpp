// The plant monitor against a plant behind its gateway, in this process: the table it discovers,
// burst messages as updates, the rotation of polls over the devices that do not burst and its
// cycle, a device that stops answering, and a device whose summary is read again after a write.
// Time is the test's: every step and burst message is given its moment.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "frame/dd_data_model.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/device_setup.h"
#include "tools/ddhost/host/plant_monitor.h"
#include "tools/ddhost/host/primary_value.h"
#include "tools/hartio/links/loop_link.h"
#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"
#include "tools/simdevice/unit_codes.h"

namespace {

using ddhost::MonitorClock;
using ddhost::MonitoredDevice;
using ddhost::PlantMonitor;
using ddhost::Standing;
using host::Variant;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::uint32_t kFirstId = 700;
constexpr std::size_t kMeters = 5;

// The plant's link, through which the test silences a device: frames to it are lost.
class LossyLink : public links::FrameLink {
 public:
  explicit LossyLink(wire::FrameResponder& plant) : loop_({&plant}) {}
  std::string Where() const override { return "the test's plant"; }
  std::set<std::uint32_t> silenced;  // device ids
  int requests = 0;

 private:
  links::Transaction Exchange(const wire::Frame& request, links::Persistence) override {
    ++requests;
    const std::uint32_t id = (std::uint32_t{request.address[2]} << 16) |
                             (std::uint32_t{request.address[3]} << 8) | request.address[4];
    if (request.long_address && silenced.count(id) > 0) return {.tried = "1 try"};
    return loop_.Transact(request);
  }
  links::LoopLink loop_;
};

// Five flowmeters (ids 700 to 704, tags FT-700 on) behind a gateway, standing still; those of
// `bursting` (from 0) in burst mode, a message a second.
class Monitor : public testing::Test {
 protected:
  void Serve(const std::set<std::size_t>& bursting = {}) {
    for (std::uint32_t n = 0; n < kMeters; ++n) {
      device::SimulatedDevice& meter = plant_.Add();
      meter.Set("tag", Variant::Text("FT-" + std::to_string(kFirstId + n)));
      meter.Set("device_id", Variant::Long(static_cast<std::int32_t>(kFirstId + n)));
      if (bursting.count(n) > 0) {
        ddhost::ApplySets(meter, {"hart.burst_mode=1", "hart.burst_period=1"}, "", "");
      }
    }
    responder_.emplace(plant_, device::GatewaySettings{});
    link_.emplace(*responder_);
    monitor_.emplace(
        *link_, ddhost::DescribedType{.manufacturers = {17}, .device_types = {83}},
        ddhost::PlantMonitorOptions{.least_cycle = seconds(1), .burst_silence = seconds(3)});
  }

  MonitoredDevice Row(std::uint16_t index) { return *monitor_->Device(index); }
  // Steps the rotation from `now` until it waits; the moment it waits for.
  MonitorClock::time_point Cycle(MonitorClock::time_point now) {
    for (int step = 0; step < 100; ++step) {
      const MonitorClock::time_point due = monitor_->Step(now);
      if (due > now) return due;
    }
    ADD_FAILURE() << "the rotation did not come to its end";
    return now;
  }
  // The reply data of device `n` (from 0) to `command`, as the device answers it now.
  std::vector<std::uint8_t> Reply(std::size_t n, std::uint8_t command) {
    return *device::DeviceResponder(plant_.Use(n)).Answer(command, {});
  }
  std::vector<wire::Frame> BurstsAt(MonitorClock::time_point now) {
    std::vector<wire::Frame> frames;
    responder_->Bursts(now, &frames);
    return frames;
  }

  const MonitorClock::time_point t0_ = MonitorClock::now();
  frame::DDDataModel component_;
  device::Plant plant_{component_};
  std::optional<device::PlantResponder> responder_;
  std::optional<LossyLink> link_;
  std::optional<PlantMonitor> monitor_;
};

TEST_F(Monitor, DiscoversTheIoSystemAndARowForEveryDeviceBehindIt) {
  Serve();
  monitor_->Discover();
  ASSERT_TRUE(monitor_->io_system());
  EXPECT_TRUE(wire::IsIoSystem(*monitor_->io_system()));
  ASSERT_EQ(monitor_->size(), kMeters);
  std::vector<MonitoredDevice> rows;
  monitor_->ChangedSince(0, rows);
  ASSERT_EQ(rows.size(), kMeters);
  for (std::uint16_t n = 0; n < kMeters; ++n) {
    const MonitoredDevice& row = rows[n];
    EXPECT_EQ(row.index, n + 1);
    EXPECT_TRUE(row.identified);
    EXPECT_EQ(row.tag, "FT-" + std::to_string(kFirstId + n));
    EXPECT_EQ(row.device_id, kFirstId + n);
    EXPECT_EQ(row.address, wire::DeviceLongAddress(17, 83, kFirstId + n));
    EXPECT_TRUE(row.described);
    EXPECT_EQ(ddhost::StandingOf(row), Standing::Waiting);
  }
}

TEST_F(Monitor, TellsADescribedTypeFromAnother) {
  Serve();
  PlantMonitor other(*link_, ddhost::DescribedType{.manufacturers = {17}, .device_types = {84}});
  other.Discover();
  EXPECT_FALSE(other.Device(1)->described);
}

TEST(PlantMonitorOfOneDevice, RefusesADeviceThatIsNoIoSystem) {
  frame::DDDataModel component;
  device::Plant plant(component);
  plant.Add();
  device::PlantResponder alone(plant);
  links::LoopLink link({&alone});
  EXPECT_FALSE(PlantMonitor::IdentifyIoSystem(link));
  PlantMonitor monitor(link, {});
  EXPECT_THROW(monitor.Discover(), ddhost::DeviceError);
}

TEST_F(Monitor, TheRotationPollsEveryDeviceOnceACycleAndTimesIt) {
  Serve();
  monitor_->Discover();
  MonitorClock::time_point now = t0_;
  for (std::size_t n = 0; n < kMeters; ++n) {
    EXPECT_EQ(monitor_->Step(now), now);
    now += milliseconds(10);
  }
  EXPECT_EQ(monitor_->Step(now), t0_ + seconds(1));
  const ddhost::RotationFigures figures = monitor_->rotation();
  EXPECT_EQ(figures.cycles, 1u);
  EXPECT_EQ(figures.polled, kMeters);
  EXPECT_EQ(figures.last_cycle, milliseconds(50));
  // The next cycle waits for its start: nothing is sent meanwhile.
  const int requests = link_->requests;
  EXPECT_EQ(monitor_->Step(t0_ + milliseconds(500)), t0_ + seconds(1));
  EXPECT_EQ(link_->requests, requests);
  // Each row shows what the device's command 3 says.
  for (std::size_t n = 0; n < kMeters; ++n) {
    const MonitoredDevice row = Row(static_cast<std::uint16_t>(n + 1));
    const auto expected =
        ddhost::PrimaryValueOf(wire::kReadDynamicVariables, Reply(n, wire::kReadDynamicVariables));
    ASSERT_TRUE(expected);
    EXPECT_TRUE(row.has_value);
    EXPECT_EQ(row.unit, expected->unit);
    EXPECT_EQ(row.value, expected->value);
    EXPECT_EQ(ddhost::StandingOf(row), Standing::Ok);
    EXPECT_EQ(row.changes, 1u);
  }
}

TEST_F(Monitor, OnlyRowsThatChangeAreNewSinceAVersion) {
  Serve();
  monitor_->Discover();
  const MonitorClock::time_point next = Cycle(t0_);
  const std::uint64_t version = monitor_->version();
  std::vector<MonitoredDevice> rows;
  // The devices stand still: a second cycle changes nothing.
  Cycle(next);
  EXPECT_EQ(monitor_->ChangedSince(version, rows), version);
  EXPECT_TRUE(rows.empty());
  plant_.Use(2).Set("device_status", Variant::Long(wire::status_bit::kMalfunction));
  Cycle(next + seconds(1));
  monitor_->ChangedSince(version, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].index, 3);
  EXPECT_EQ(ddhost::StandingOf(rows[0]), Standing::Fault);
  EXPECT_EQ(rows[0].changes, 2u);
}

TEST_F(Monitor, ADeviceThatStopsAnsweringIsSaidSoAndComesBack) {
  Serve();
  monitor_->Discover();
  MonitorClock::time_point next = Cycle(t0_);
  link_->silenced.insert(kFirstId + 1);
  next = Cycle(next);
  EXPECT_FALSE(Row(2).answering);
  EXPECT_EQ(ddhost::StandingOf(Row(2)), Standing::NoAnswer);
  // Its last value stays, marked by its standing.
  EXPECT_TRUE(Row(2).has_value);
  EXPECT_EQ(ddhost::StandingOf(Row(1)), Standing::Ok);
  const std::uint64_t version = monitor_->version();
  // Still silent: nothing new to tell.
  next = Cycle(next);
  EXPECT_EQ(monitor_->version(), version);
  link_->silenced.clear();
  Cycle(next);
  EXPECT_EQ(ddhost::StandingOf(Row(2)), Standing::Ok);
}

TEST_F(Monitor, BurstMessagesUpdateTheirRowsAndLeaveTheRotation) {
  Serve({1, 3});
  monitor_->Discover();
  BurstsAt(t0_);
  const std::vector<wire::Frame> bursts = BurstsAt(t0_ + seconds(1));
  ASSERT_EQ(bursts.size(), 2u);
  for (const wire::Frame& burst : bursts) monitor_->TakeBurst(burst, t0_ + seconds(1));
  for (const std::uint16_t index : {2, 4}) {
    EXPECT_TRUE(Row(index).bursting);
    EXPECT_EQ(ddhost::StandingOf(Row(index)), Standing::Ok);
    EXPECT_TRUE(Row(index).has_value);
  }
  Cycle(t0_ + seconds(1));
  EXPECT_EQ(monitor_->rotation().polled, kMeters - 2);
  EXPECT_EQ(monitor_->rotation().bursting, 2u);
  EXPECT_EQ(monitor_->rotation().bursts, 2u);
  // Their burst messages stop: after the silence they are polled again.
  const MonitorClock::time_point later = t0_ + seconds(5);
  Cycle(later);
  EXPECT_FALSE(Row(2).bursting);
  EXPECT_EQ(monitor_->rotation().polled, kMeters);
}

TEST_F(Monitor, ABurstMessageOfADeviceNotInTheTableIsCountedAndPassedOver) {
  Serve();
  monitor_->Discover();
  const std::uint64_t version = monitor_->version();
  monitor_->TakeBurst(
      wire::BurstFrame(wire::DeviceLongAddress(17, 83, 9999), wire::kReadDynamicVariables,
                       Reply(0, wire::kReadDynamicVariables)),
      t0_);
  EXPECT_EQ(monitor_->version(), version);
  EXPECT_EQ(monitor_->rotation().bursts, 1u);
}

TEST_F(Monitor, AWriteThatChangesTheConfigurationHasTheSummaryReadAgain) {
  Serve();
  monitor_->Discover();
  MonitorClock::time_point next = Cycle(t0_);
  // What a write of the tag leaves: the new tag and the configuration-changed bit.
  plant_.Use(0).Set("tag", Variant::Text("FT-NEW"));
  plant_.Use(0).Set("device_status", Variant::Long(wire::status_bit::kConfigurationChanged));
  next = Cycle(next);
  EXPECT_EQ(Row(1).tag, "FT-NEW");
  EXPECT_EQ(ddhost::StandingOf(Row(1)), Standing::Notice);
  // Asked for, a summary is read again at the rotation's next step.
  plant_.Use(4).Set("tag", Variant::Text("FT-LAST"));
  monitor_->Reread(5);
  monitor_->Step(next);
  EXPECT_EQ(Row(5).tag, "FT-LAST");
}

// What a plant's overview shows of each reply a device bursts or a host polls.
TEST(PrimaryValue, ComesFromWhereEachReplyHoldsIt) {
  frame::DDDataModel component;
  device::SimulatedDevice meter(component);
  device::DeviceResponder responder(meter);
  const auto reply = [&](std::uint8_t command) { return *responder.Answer(command, {}); };
  const auto primary = ddhost::PrimaryValueOf(wire::kReadPrimaryVariable, reply(1));
  ASSERT_TRUE(primary);
  const auto dynamic = ddhost::PrimaryValueOf(wire::kReadDynamicVariables, reply(3));
  ASSERT_TRUE(dynamic);
  EXPECT_EQ(dynamic->unit, primary->unit);
  EXPECT_EQ(dynamic->value, primary->value);
  const auto percent = ddhost::PrimaryValueOf(wire::kReadLoopCurrentAndPercent, reply(2));
  ASSERT_TRUE(percent);
  EXPECT_EQ(percent->unit, device::unit_code::kPercent);
  // Command 9: the extended status, then the first slot: code, classification, unit, value.
  const std::vector<std::uint8_t> slots = {0, 0, 0, 0, 0, 75, 0x44, 0x61, 0, 0, 0};
  const auto slot = ddhost::PrimaryValueOf(wire::kReadDeviceVariablesWithStatus, slots);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->unit, 75);
  EXPECT_EQ(slot->value, 900.0f);
  struct Refused {
    const char* what;
    std::uint8_t command;
    std::vector<std::uint8_t> data;
  };
  const Refused refused[] = {
      {"a refusal", wire::kReadPrimaryVariable, {5, 0}},
      {"a communication error", wire::kReadPrimaryVariable, {0x88, 0}},
      {"cut short", wire::kReadDynamicVariables, {0, 0, 0x41, 0x40, 0, 0, 75, 0x44}},
      {"another command", 48, reply(1)},
  };
  for (const Refused& test : refused) {
    EXPECT_FALSE(ddhost::PrimaryValueOf(test.command, test.data)) << test.what;
  }
}

}  // namespace
