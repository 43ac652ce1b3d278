// The gateway in front of a plant: who answers which frame, and what the gateway answers for
// itself and for the devices behind it, from its commands' bytes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/dd_data_model.h"
#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/io_system.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"

namespace {

using host::Variant;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kFirstId = 700;

// A plant of three flowmeters (ids 700 to 702, tags FT-700 on) behind a gateway.
class Gateway : public testing::Test {
 protected:
  // The plant is filled with its three meters before responder_ is emplaced, so the responder is
  // constructed over the full plant; std::optional lets that construction wait until the
  // constructor body runs.
  Gateway() {
    for (std::uint32_t n = 0; n < 3; ++n) {
      device::SimulatedDevice& meter = plant_.Add();
      // With n = 1 the meter gets tag "FT-701" and device id 701, so list index n always pairs
      // with id kFirstId + n.
      meter.Set("tag", Variant::Text("FT-" + std::to_string(kFirstId + n)));
      meter.Set("device_id", Variant::Long(static_cast<std::int32_t>(kFirstId + n)));
    }
    responder_.emplace(plant_, device::GatewaySettings{});
  }

  wire::Frame ToGateway(std::uint8_t command, Bytes data = {}) {
    // Builds the address from the responder's gateway, so it is valid only after the constructor
    // has emplaced responder_.
    return Long(responder_->gateway()->Address(), command, std::move(data));
  }
  static wire::Frame ToMeter(std::uint32_t id, std::uint8_t command, Bytes data = {}) {
    // Needs no responder: the meter's long address is derived from its id alone, the same way the
    // test expects the gateway to report it.
    return Long(wire::DeviceLongAddress(17, 83, id), command, std::move(data));
  }
  static wire::Frame Long(wire::LongAddress address, std::uint8_t command, Bytes data) {
    wire::Frame frame;
    frame.address = address;
    // Every frame built here carries the primary-master bit in its first address byte, including
    // the all-zero address used for the tag-lookup broadcasts.
    frame.address[0] |= wire::kPrimaryMaster;
    frame.command = command;
    frame.data = std::move(data);
    return frame;
  }
  // The reply data (status bytes first), or nothing when the frame reaches no one or gets no
  // answer.
  std::optional<Bytes> Ask(const wire::Frame& frame, wire::ClientSubscription* session = nullptr) {
    // Serving must come first: Answer depends on the session (the subscription test relies on it),
    // and Addressed decides which device Answer then speaks for, recorded in chosen().
    responder_->Serving(session);
    if (!responder_->Addressed(frame)) return std::nullopt;
    return responder_->Answer(frame.command, frame.data);
  }

  // Declared before plant_ because plant_ is initialised from it, and members are initialised in
  // declaration order.
  frame::DDDataModel component_;
  device::Plant plant_{component_};
  std::optional<device::PlantResponder> responder_;
};

TEST_F(Gateway, AnswersForItselfAtPollingAddressZeroItsAddressAndItsTags) {
  wire::Frame poll;
  poll.long_address = false;
  poll.address[0] = wire::kPrimaryMaster;
  wire::Frame by_tag = Long({}, wire::kReadUniqueIdentifierWithTag, wire::PackAscii("GATEWAY", 8));
  std::string long_tag = "PLANT GATEWAY";
  // The long tag is padded with NUL bytes to the full field width before it is sent as command
  // 21's data.
  long_tag.resize(wire::kLongTagBytes, '\0');
  wire::Frame by_long_tag =
      Long({}, wire::kReadUniqueIdentifierWithLongTag, Bytes(long_tag.begin(), long_tag.end()));
  wire::Frame meter_by_tag =
      Long({}, wire::kReadUniqueIdentifierWithTag, wire::PackAscii("FT-701", 8));
  struct Case {
    const char* what;
    wire::Frame frame;
    // The plant index of the device that should answer (meters from 0 in the order added), or
    // kGatewayChosen for the gateway itself.
    std::size_t chosen;
  };
  // Index 2 is FT-702 (id 702) and index 1 is FT-701, so each case checks both the lookup and the
  // index it lands on.
  const Case cases[] = {
      {"polling address 0", poll, device::PlantResponder::kGatewayChosen},
      {"its long address", ToGateway(0), device::PlantResponder::kGatewayChosen},
      {"its tag", by_tag, device::PlantResponder::kGatewayChosen},
      {"its long tag", by_long_tag, device::PlantResponder::kGatewayChosen},
      {"a meter's long address", ToMeter(702, 0), 2},
      {"a meter's tag", meter_by_tag, 1},
  };
  for (const Case& c : cases) {
    const std::optional<Bytes> reply = Ask(c.frame);
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(responder_->chosen(), c.chosen) << c.what;
    const std::optional<wire::DeviceIdentity> identity = wire::ReadIdentity(*reply);
    ASSERT_TRUE(identity) << c.what;
    // Only the gateway's identity reply marks it as an I/O system; a meter's never does.
    EXPECT_EQ(wire::IsIoSystem(*identity), c.chosen == device::PlantResponder::kGatewayChosen)
        << c.what;
  }
  // Asking again with the poll is safe to dereference: the loop has already proved that this frame
  // gets a reply.
  const std::optional<wire::DeviceIdentity> gateway = wire::ReadIdentity(*Ask(poll));
  EXPECT_EQ(gateway->universal_revision, 7);
  EXPECT_EQ(gateway->manufacturer, 17);
  EXPECT_EQ(gateway->device_type, device::kGatewayDeviceType);
  EXPECT_EQ(gateway->long_address, responder_->gateway()->Address());
  EXPECT_EQ(gateway->device_profile, wire::kIoSystemProfile);
  // A meter has no long tag: the broadcast of command 21 reaches no one but the gateway.
  wire::Frame other_long_tag = by_long_tag;
  // Changing the first byte makes the long tag no longer match "PLANT GATEWAY", so nothing is
  // addressed and Ask returns nothing.
  other_long_tag.data[0] = 'X';
  EXPECT_FALSE(Ask(other_long_tag));
}

TEST_F(Gateway, ListsTheDevicesBehindIt) {
  const std::optional<wire::IoSystemCapabilities> capabilities =
      wire::ReadCapabilities(*Ask(ToGateway(wire::kReadIoSystemCapabilities)));
  ASSERT_TRUE(capabilities);
  EXPECT_EQ(capabilities->devices_detected, 4);  // itself and three meters
  EXPECT_EQ(capabilities->cards, 1);
  // Three channels on the single card, one for each meter.
  EXPECT_EQ(capabilities->channels_per_card, 3);

  struct Case {
    std::uint16_t index;
    std::uint16_t device_type;
    std::uint32_t device_id;
    const char* long_tag;
    std::uint8_t channel;
  };
  // Index 0 is the gateway itself with device id 1; meter index n sits on channel n - 1, so index
  // 3 is FT-702 on channel 2.
  const Case cases[] = {
      {0, device::kGatewayDeviceType, 1, "PLANT GATEWAY", 0},
      {1, 0x1153, 700, "FT-700", 0},
      {3, 0x1153, 702, "FT-702", 2},
  };
  for (const Case& c : cases) {
    const std::optional<wire::SubDeviceSummary> summary = wire::ReadSummary(
        *Ask(ToGateway(wire::kReadSubDeviceIdentity, wire::SubDeviceIndexRequest(c.index))));
    ASSERT_TRUE(summary) << c.index;
    EXPECT_EQ(summary->index, c.index);
    EXPECT_EQ(summary->device_type, c.device_type);
    EXPECT_EQ(summary->device_id, c.device_id);
    EXPECT_EQ(summary->long_tag, c.long_tag);
    EXPECT_EQ(summary->channel, c.channel);
    // The gateway's summary is skipped because ToMeter can only build a meter address.
    if (c.index > 0) {
      EXPECT_TRUE(wire::SameDevice(summary->Address(), ToMeter(c.device_id, 0).address));
    }
  }
  // Index 4 is one past the last sub-device (0 to 3) and is refused.
  EXPECT_EQ(Ask(ToGateway(wire::kReadSubDeviceIdentity, {0, 4}))->at(0),
            wire::kInvalidSelection.code);
  // One data byte cannot hold the two-byte index.
  EXPECT_EQ(Ask(ToGateway(wire::kReadSubDeviceIdentity, {0}))->at(0), wire::kTooFewDataBytes.code);
}

TEST_F(Gateway, PassesFramesToTheDeviceOnAChannel) {
  wire::Frame read_tag = ToMeter(701, 13);
  // The inner frame is sent without the primary-master bit; the first case still expects it to
  // succeed.
  read_tag.address[0] &= ~wire::kPrimaryMaster;
  wire::Frame poll_meter;
  poll_meter.long_address = false;
  poll_meter.command = wire::kReadUniqueIdentifier;
  struct Case {
    const char* what;
    wire::IoChannel where;
    wire::Frame frame;
    std::uint8_t code;
  };
  // Card 0, channel 1 holds FT-701; channel 2 holds FT-702, which answers a poll but not a frame
  // addressed to 701; channel 3 and card 1 do not exist.
  const Case cases[] = {
      {"its long address", {0, 1}, read_tag, wire::kSuccess.code},
      {"its polling address", {0, 2}, poll_meter, wire::kSuccess.code},
      {"another device's address", {0, 2}, read_tag, wire::kInvalidSelection.code},
      {"a channel without a device", {0, 3}, read_tag, wire::kInvalidSelection.code},
      {"a card without channels", {1, 0}, read_tag, wire::kInvalidSelection.code},
  };
  for (const Case& c : cases) {
    const Bytes request = wire::EncodeSubDeviceRequest({c.where, 5, c.frame});
    const Bytes reply = *Ask(ToGateway(wire::kSendCommandToSubDevice, request));
    ASSERT_EQ(reply.at(0), c.code) << c.what;
    // A refused pass-through carries only its code, so the decoded frame is checked only on
    // success.
    if (c.code != wire::kSuccess.code) continue;
    const std::optional<wire::SubDeviceFrame> passed = wire::ReadSubDeviceReply(reply);
    ASSERT_TRUE(passed) << c.what;
    EXPECT_EQ(passed->where, c.where) << c.what;
    EXPECT_EQ(passed->frame.kind, wire::FrameKind::DeviceToMaster) << c.what;
    EXPECT_EQ(passed->frame.command, c.frame.command) << c.what;
    ASSERT_GE(passed->frame.data.size(), 8u) << c.what;
    // The inner reply's first data byte is its own response code, success here.
    EXPECT_EQ(passed->frame.data[0], 0) << c.what;
  }
  // Five bytes are too short for a full pass-through request.
  const Bytes cut = {0, 1, 5, 0x82, 0x11};
  EXPECT_EQ(Ask(ToGateway(wire::kSendCommandToSubDevice, cut))->at(0), wire::kTooFewDataBytes.code);

  // Command 75 polls a channel; command 85 counts what went to it and came back.
  const std::optional<wire::DeviceIdentity> polled =
      wire::ReadIdentity(*Ask(ToGateway(wire::kPollSubDevice, {0, 1, 0})));
  ASSERT_TRUE(polled);
  EXPECT_EQ(polled->device_id, 701u);
  EXPECT_EQ(Ask(ToGateway(wire::kPollSubDevice, {0, 1, 5}))->at(0), wire::kInvalidSelection.code);
  const Bytes statistics = *Ask(ToGateway(wire::kReadIoChannelStatistics, {0, 1}));
  // Two status bytes, then the twelve bytes of channel counters.
  ASSERT_EQ(statistics.size(), 2u + 12u);
  // Frames passed and replies: command 13 and the poll at address 0 (the gateway knows that
  // address 5 is no device's).
  EXPECT_EQ(statistics[5], 2);
  // The failed cases went to other channels or cards, so they add nothing to channel 1's counts.
  EXPECT_EQ(statistics[7], 2);
}

TEST_F(Gateway, KeepsEachSessionsSubscription) {
  wire::ClientSubscription first;
  wire::ClientSubscription second;
  const auto write = wire::ExtendedRequest(wire::kWriteClientSubscriptionFlags, Bytes{0, 1});
  const auto read = wire::ExtendedRequest(wire::kReadClientSubscriptionSummary, {});
  const Bytes written = *Ask(ToGateway(wire::kExtendedCommand, write), &first);
  // The reply ends with the written flags 0, 1, and the first session's stored flags become 1.
  EXPECT_EQ(written, (Bytes{0, 0, 0x02, 0x15, 0, 1}));
  EXPECT_EQ(first.flags, 1);
  // The second session reads flags 0: a write in one session leaves another's subscription
  // untouched.
  EXPECT_EQ(*Ask(ToGateway(wire::kExtendedCommand, read), &second),
            (Bytes{0, 0, 0x02, 0x14, 0, 0}));
  // Without a session there is nothing to subscribe.
  EXPECT_EQ(Ask(ToGateway(wire::kExtendedCommand, write))->at(0), wire::kAccessRestricted.code);
  // One byte is too short to hold the extended command number.
  EXPECT_EQ(Ask(ToGateway(wire::kExtendedCommand, {0x02}))->at(0), wire::kTooFewDataBytes.code);
  EXPECT_EQ(Ask(ToGateway(wire::kExtendedCommand, {0x7F, 0x00}))->at(0),
            wire::kCommandNotImplemented);
}

TEST_F(Gateway, TakesItsOwnTagAndCountsItsChanges) {
  Bytes tag_descriptor_date = wire::PackAscii("GW-2", 8);
  const Bytes descriptor = wire::PackAscii("NORTH HALL", 16);
  tag_descriptor_date.insert(tag_descriptor_date.end(), descriptor.begin(), descriptor.end());
  // Tag (8 bytes), descriptor (16) and date day 14, month 12, year 126, as the clock test reads
  // that date: 27 bytes in all.
  tag_descriptor_date.insert(tag_descriptor_date.end(), {14, 12, 126});
  const Bytes written = *Ask(ToGateway(18, tag_descriptor_date));
  EXPECT_EQ(written.at(0), 0);
  // The second status byte now carries the configuration-changed bit.
  EXPECT_NE(written.at(1) & wire::status_bit::kConfigurationChanged, 0);
  EXPECT_TRUE(Ask(Long({}, wire::kReadUniqueIdentifierWithTag, wire::PackAscii("GW-2", 8))));
  // The old default tag no longer reaches the gateway.
  EXPECT_FALSE(Ask(Long({}, wire::kReadUniqueIdentifierWithTag, wire::PackAscii("GATEWAY", 8))));
  const Bytes read = *Ask(ToGateway(13));
  // Command 13 returns exactly the 27 bytes written, after the two status bytes.
  EXPECT_EQ(Bytes(read.begin() + 2, read.end()), tag_descriptor_date);
  // One write counts as exactly one configuration change.
  EXPECT_EQ(wire::ReadIdentity(*Ask(ToGateway(0)))->configuration_changes, 1);

  // Command 38 clears the flag only for the counter the host has seen.
  EXPECT_EQ(Ask(ToGateway(38, {0, 7}))->at(0), 9);
  const Bytes reset = *Ask(ToGateway(38, {0, 1}));
  // After the reset the second status byte is 0 and the counter 0, 1 is echoed back.
  EXPECT_EQ(reset, (Bytes{0, 0, 0, 1}));
  // Two bytes fall far short of the 27 that command 18 needs.
  EXPECT_EQ(Ask(ToGateway(18, {1, 2}))->at(0), wire::kTooFewDataBytes.code);
  EXPECT_EQ(Ask(ToGateway(6, {64}))->at(0), wire::kInvalidSelection.code);
  // A command number the gateway does not know is answered as not implemented.
  EXPECT_EQ(Ask(ToGateway(200))->at(0), wire::kCommandNotImplemented);
}

TEST_F(Gateway, KeepsTheClockItIsSet) {
  // 14 December 2026, 06:00:00.000 (in 1/32 ms).
  const std::uint32_t six = 6u * 3600u * 32000u;
  const Bytes set = {0,
                     14,
                     12,
                     126,
                     static_cast<std::uint8_t>(six >> 24),
                     static_cast<std::uint8_t>(six >> 16),
                     static_cast<std::uint8_t>(six >> 8),
                     static_cast<std::uint8_t>(six)};
  ASSERT_EQ(Ask(ToGateway(wire::kSetRealTimeClock, set))->at(0), 0);
  const Bytes clock = *Ask(ToGateway(wire::kReadRealTimeClock));
  // Two status bytes, then fifteen bytes of clock data.
  ASSERT_EQ(clock.size(), 2u + 15u);
  EXPECT_EQ(Bytes(clock.begin() + 2, clock.begin() + 5), (Bytes{14, 12, 126}));
  // Bytes 9 to 15 of the reply repeat the date and big-endian time exactly as they were set.
  EXPECT_EQ(Bytes(clock.begin() + 9, clock.begin() + 16), Bytes(set.begin() + 1, set.end()));
  // February has no 31st day, so the date is refused.
  EXPECT_EQ(Ask(ToGateway(wire::kSetRealTimeClock, {0, 31, 2, 126, 0, 0, 0, 0}))->at(0),
            wire::kInvalidSelection.code);
}

// With one device there is no gateway: the device answers at polling address 0 as itself.
TEST(PlantWithoutGateway, IsItsDevice) {
  frame::DDDataModel component;
  device::Plant plant(component);
  plant.Add();
  device::PlantResponder responder(plant);
  wire::Frame poll;
  poll.long_address = false;
  poll.address[0] = wire::kPrimaryMaster;
  // With one device and no settings the responder creates no gateway, and polling address 0 picks
  // plant index 0.
  ASSERT_TRUE(responder.Addressed(poll));
  EXPECT_EQ(responder.chosen(), 0u);
  EXPECT_EQ(responder.gateway(), nullptr);
}

}  // namespace
