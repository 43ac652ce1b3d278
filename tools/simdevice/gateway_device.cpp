/*
 * Simulates a HART 7 I/O-system gateway that answers requests for itself and passes frames on to
 * the sub-devices behind it. Answer sorts each command: reads are built from constants and stored
 * fields, writes go through Write, and the I/O-system commands turn a card and channel into a
 * sub-device index and call the SubDevices interface. Each of these sub-device calls is counted
 * per channel in counts_. Reply puts the response code and device status byte in front of the
 * data. The configuration-changed bit in that status is set by each settings write and by setting
 * the clock, and only command 38 clears it. Command 89 stores an offset from the wall clock, which
 * later clock reads and command 9 add back.
 */
#include "tools/simdevice/gateway_device.h"

#include <algorithm>
#include <bit>

#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/hartio/wire/value_codec.h"

namespace device {
namespace {

// Universal commands of HART 7 that the gateway answers beside commands 0, 11 and 21.
constexpr std::uint8_t kReadPrimaryVariable = 1;
constexpr std::uint8_t kReadLoopCurrentAndPercent = 2;
constexpr std::uint8_t kWritePollingAddress = 6;
constexpr std::uint8_t kReadLoopConfiguration = 7;
constexpr std::uint8_t kReadClassifications = 8;
constexpr std::uint8_t kReadDeviceVariablesWithStatus = 9;
constexpr std::uint8_t kReadMessage = 12;
constexpr std::uint8_t kReadTagDescriptorDate = 13;
constexpr std::uint8_t kReadTransducerInformation = 14;
constexpr std::uint8_t kReadDeviceInformation = 15;
constexpr std::uint8_t kReadFinalAssemblyNumber = 16;
constexpr std::uint8_t kWriteMessage = 17;
constexpr std::uint8_t kWriteTagDescriptorDate = 18;
constexpr std::uint8_t kWriteFinalAssemblyNumber = 19;
constexpr std::uint8_t kReadLongTag = 20;
constexpr std::uint8_t kWriteLongTag = 22;
constexpr std::uint8_t kResetConfigurationChanged = 38;
constexpr std::uint8_t kReadAdditionalStatus = 48;

// Packed ASCII holds four characters in three bytes, so 8 tag characters take 6 bytes, 16
// descriptor characters take 12 and 32 message characters take 24.
constexpr std::size_t kTagCharacters = 8;
constexpr std::size_t kTagBytes = 6;
constexpr std::size_t kDescriptorCharacters = 16;
constexpr std::size_t kDescriptorBytes = 12;
constexpr std::size_t kMessageCharacters = 32;
constexpr std::size_t kMessageBytes = 24;
constexpr std::size_t kDateBytes = 3;
constexpr std::size_t kFinalAssemblyBytes = 3;
constexpr std::size_t kTimeBytes = 4;
// Command 9 reads at most this many slots, and request bytes past them are ignored.
constexpr std::size_t kMostDeviceVariableSlots = 8;
// Command 6 refuses any address above this, so polling addresses run from 0 to 63.
constexpr std::uint8_t kHighestPollingAddress = 63;

// HART's codes for what does not apply.
constexpr std::uint8_t kNotUsed = 250;
constexpr std::uint8_t kNone = 251;
constexpr std::uint8_t kNotANumber[] = {0x7F, 0xA0, 0x00, 0x00};

constexpr std::uint8_t kDeviceRevision = 1;
constexpr std::uint8_t kSoftwareRevision = 1;
constexpr std::uint8_t kHardwareRevision = 1;
constexpr std::uint8_t kPhysicalSignaling = 6;  // none of the loop's: the gateway is on Ethernet
constexpr std::uint8_t kPreambles = 5;
constexpr std::uint8_t kPrimaryMasterMode = 1;
constexpr std::uint8_t kSendRetries = 3;
// Cap for the 16-bit devices-detected count of command 74.
constexpr std::uint16_t kMostDevices = 0xFFFF;

// Response codes of the commands below that the common list does not name.
constexpr std::uint8_t kConfigurationCounterMismatch = 9;

// The time of day as HART carries it: units of 1/32 ms since midnight, and the date.
std::vector<std::uint8_t> DateAndTime(GatewayDevice::WallClock::time_point when) {
  const auto days = std::chrono::floor<std::chrono::days>(when);
  const std::chrono::year_month_day date{days};
  const auto since_midnight = when - days;
  // The value is multiplied before it is divided, so no precision is lost. For example, noon is
  // 43,200,000,000 µs, which gives 1,382,400,000 units. A whole day gives 2,764,800,000 units,
  // which still fits in 32 bits.
  const auto units = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(since_midnight).count() * 32 / 1000);
  // Seven bytes: day, month, year counted from 1900 in one byte, then the time units with the high
  // byte first. Callers that need only the time take the part after kDateBytes.
  return {static_cast<std::uint8_t>(static_cast<unsigned>(date.day())),
          static_cast<std::uint8_t>(static_cast<unsigned>(date.month())),
          static_cast<std::uint8_t>(static_cast<int>(date.year()) - 1900),
          static_cast<std::uint8_t>(units >> 24),
          static_cast<std::uint8_t>(units >> 16),
          static_cast<std::uint8_t>(units >> 8),
          static_cast<std::uint8_t>(units)};
}

// Takes the vector by value and returns it, so calls nest, as in Append(Append({}, a), b).
std::vector<std::uint8_t> Append(std::vector<std::uint8_t> data,
                                 std::span<const std::uint8_t> more) {
  data.insert(data.end(), more.begin(), more.end());
  return data;
}

// Cuts the tag to wire::kLongTagBytes and pads it with NULs. The result is therefore exactly that
// long whatever the tag's length.
std::vector<std::uint8_t> LongTagBytes(const std::string& tag) {
  std::string bytes = tag.substr(0, wire::kLongTagBytes);
  bytes.resize(wire::kLongTagBytes, '\0');
  return {bytes.begin(), bytes.end()};
}

}  // namespace

GatewayDevice::GatewayDevice(GatewaySettings settings, std::uint16_t manufacturer,
                             SubDevices& devices)
    : settings_(std::move(settings)),
      manufacturer_(manufacturer),
      devices_(devices),
      message_(wire::PackAscii("", kMessageCharacters)),
      descriptor_(wire::PackAscii("", kDescriptorCharacters)),
      date_{1, 1, 126},
      final_assembly_number_(kFinalAssemblyBytes, 0) {}

// The long address is built from the high and low bytes of the expanded device type and the device
// id.
wire::LongAddress GatewayDevice::Address() const {
  return wire::DeviceLongAddress(static_cast<std::uint8_t>(kGatewayDeviceType >> 8),
                                 static_cast<std::uint8_t>(kGatewayDeviceType),
                                 settings_.device_id);
}

// Command 11 compares the packed eight-character tag with the first data bytes. Any other command
// compares the NUL-padded long tag. Data that is too short never matches, so the gateway stays
// silent.
bool GatewayDevice::HasTag(std::uint8_t command, std::span<const std::uint8_t> data) const {
  if (command == wire::kReadUniqueIdentifierWithTag) {
    const std::vector<std::uint8_t> tag = wire::PackAscii(settings_.tag, kTagCharacters);
    return data.size() >= kTagBytes && std::equal(tag.begin(), tag.end(), data.begin());
  }
  const std::vector<std::uint8_t> tag = LongTagBytes(settings_.long_tag);
  return data.size() >= wire::kLongTagBytes && std::equal(tag.begin(), tag.end(), data.begin());
}

// Channels fill each card before the next one. For example, index 130 gives card 2, channel 2 (130
// / 64 and 130 % 64).
wire::IoChannel GatewayDevice::ChannelOf(std::size_t index) {
  return {static_cast<std::uint8_t>(index / kChannelsPerCard),
          static_cast<std::uint8_t>(index % kChannelsPerCard)};
}

// The inverse of ChannelOf: card 1, channel 5 gives index 69. A channel number of 64 or more, or
// an index past the sub-device count, names no device.
std::optional<std::size_t> GatewayDevice::DeviceOn(wire::IoChannel channel) {
  if (channel.channel >= kChannelsPerCard) return std::nullopt;
  const std::size_t index = channel.card * kChannelsPerCard + channel.channel;
  if (index >= devices_.SubDeviceCount()) return std::nullopt;
  return index;
}

wire::DeviceIdentity GatewayDevice::Identity() const {
  wire::DeviceIdentity identity;
  identity.manufacturer = manufacturer_;
  identity.device_type = kGatewayDeviceType;
  identity.request_preambles = kPreambles;
  identity.response_preambles = kPreambles;
  identity.universal_revision = wire::kUniversalRevisionSeven;
  identity.device_revision = kDeviceRevision;
  identity.software_revision = kSoftwareRevision;
  identity.hardware_revision = kHardwareRevision;
  identity.physical_signaling = kPhysicalSignaling;
  identity.flags = wire::kProtocolBridgeFlag;
  identity.device_id = settings_.device_id;
  // The 32-bit counter is cut to its low 16 bits here, so on the wire it goes back to 0 after
  // 65535 changes.
  identity.configuration_changes = static_cast<std::uint16_t>(configuration_changes_);
  identity.device_profile = wire::kIoSystemProfile;
  return identity;
}

// Configuration-changed is the only bit this status ever carries.
std::uint8_t GatewayDevice::DeviceStatus() const {
  return configuration_changed_ ? wire::status_bit::kConfigurationChanged : 0;
}

// For example, data {a, b} becomes {success, status, a, b}.
std::vector<std::uint8_t> GatewayDevice::Reply(std::vector<std::uint8_t> data) const {
  data.insert(data.begin(), {wire::kSuccess.code, DeviceStatus()});
  return data;
}

// A refusal is just the two bytes, with no data after them.
std::vector<std::uint8_t> GatewayDevice::Refuse(std::uint8_t code) const {
  return {code, DeviceStatus()};
}

void GatewayDevice::Changed() {
  ++configuration_changes_;
  configuration_changed_ = true;
}

// The card count is the sub-device count divided by 64, rounded up and capped at 255. With 70
// devices that is 2 cards of 64 channels. With 3 devices it is 1 card of 3 channels. With no
// devices it is 0 and 0. The devices-detected count adds one for the gateway itself.
wire::IoSystemCapabilities GatewayDevice::Capabilities() {
  const std::size_t count = devices_.SubDeviceCount();
  wire::IoSystemCapabilities capabilities;
  capabilities.cards = static_cast<std::uint8_t>(
      std::min<std::size_t>((count + kChannelsPerCard - 1) / kChannelsPerCard, 0xFF));
  capabilities.channels_per_card =
      static_cast<std::uint8_t>(std::min<std::size_t>(count, kChannelsPerCard));
  capabilities.sub_devices_per_channel = 1;
  capabilities.devices_detected =
      static_cast<std::uint16_t>(std::min<std::size_t>(count + 1, kMostDevices));
  capabilities.master_mode = kPrimaryMasterMode;
  capabilities.retries = kSendRetries;
  return capabilities;
}

std::optional<std::vector<std::uint8_t>> GatewayDevice::Answer(std::uint8_t command,
                                                               std::span<const std::uint8_t> data,
                                                               wire::ClientSubscription* session) {
  switch (command) {
    case wire::kReadUniqueIdentifier:
      return Reply(wire::EncodeIdentity(Identity()));
    case wire::kReadUniqueIdentifierWithTag:
    case wire::kReadUniqueIdentifierWithLongTag:
      // With a tag that does not match, the gateway returns nothing at all, not even a refusal.
      if (!HasTag(command, data)) return std::nullopt;
      return Reply(wire::EncodeIdentity(Identity()));
    case kReadPrimaryVariable:
      return Reply(Append({kNotUsed}, kNotANumber));
    case kReadLoopCurrentAndPercent:
      // Both the loop current and the percent of range are not-a-number, since the gateway drives
      // no loop.
      return Reply(Append(Append({}, kNotANumber), kNotANumber));
    case wire::kReadDynamicVariables:
      // Only the leading float is sent, with no variable entries after it, because the gateway has
      // no device variables.
      return Reply(Append({}, kNotANumber));
    case kReadLoopConfiguration:
      // The polling address, then a zero second byte.
      return Reply({polling_address_, 0});
    case kReadClassifications:
      return Reply({0, 0, 0, 0});
    // Each requested slot echoes its code, then classification 0, units not used, a NaN value and
    // status 0, which is 8 bytes per slot. The time of day follows. For example, two slots give 1
    // + 16 + 4 = 21 data bytes.
    case kReadDeviceVariablesWithStatus: {
      if (data.empty()) return Refuse(wire::kTooFewDataBytes.code);
      std::vector<std::uint8_t> reply = {0};  // extended device status
      for (std::size_t slot = 0; slot < std::min(data.size(), kMostDeviceVariableSlots); ++slot) {
        reply.insert(reply.end(), {data[slot], 0, kNotUsed});
        reply = Append(std::move(reply), kNotANumber);
        reply.push_back(0);  // its status: bad, not limited
      }
      // The clock offset from command 89 is added, so this time follows the clock as it was set.
      const std::vector<std::uint8_t> now = DateAndTime(WallClock::now() + clock_offset_);
      return Reply(Append(std::move(reply), std::span(now).subspan(kDateBytes)));
    }
    case kReadMessage:
      return Reply(message_);
    case kReadTagDescriptorDate:
      // Tag (6 bytes), descriptor (12) and date (3): 21 data bytes.
      return Reply(
          Append(Append(wire::PackAscii(settings_.tag, kTagCharacters), descriptor_), date_));
    case kReadTransducerInformation:
      return Reply(
          Append(Append(Append({0, 0, 0, kNotUsed}, kNotANumber), kNotANumber), kNotANumber));
    case kReadDeviceInformation:
      return Reply(
          Append(Append(Append(Append({kNone, kNotUsed, kNotUsed}, kNotANumber), kNotANumber),
                        kNotANumber),
                 std::vector<std::uint8_t>{kNone, kNotUsed, 0}));
    case kReadFinalAssemblyNumber:
      return Reply(final_assembly_number_);
    case kReadLongTag:
      return Reply(LongTagBytes(settings_.long_tag));
    case kReadAdditionalStatus:
      return Reply({0, 0, 0, 0, 0, 0, 0, 0, 0});
    case wire::kReadIoSystemCapabilities:
      return Reply(wire::EncodeCapabilities(Capabilities()));
    case wire::kPollSubDevice:
      // Returns the device's own reply data unchanged, without passing it through Reply.
      return PollChannel(data);
    case wire::kSendCommandToSubDevice:
      return SendToDevice(data);
    case wire::kReadSubDeviceIdentity:
      return Summary(data);
    case wire::kReadIoChannelStatistics:
      return ChannelStatistics(data);
    case wire::kSetRealTimeClock:
    case wire::kReadRealTimeClock:
      return Clock(command, data);
    case wire::kExtendedCommand:
      return Extended(data, session);
    default:
      // Write returns nothing for commands that are not its own. Only then does the command count
      // as not implemented.
      if (std::optional<std::vector<std::uint8_t>> written = Write(command, data)) return written;
      return Refuse(wire::kCommandNotImplemented);
  }
}

std::optional<std::vector<std::uint8_t>> GatewayDevice::Write(std::uint8_t command,
                                                              std::span<const std::uint8_t> data) {
  // Reports whether the request holds at least the given number of bytes. Each write checks this
  // before it reads the data.
  const auto needs = [&](std::size_t bytes) { return data.size() >= bytes; };
  switch (command) {
    case kWritePollingAddress:
      if (!needs(1)) return Refuse(wire::kTooFewDataBytes.code);
      if (data[0] > kHighestPollingAddress) return Refuse(wire::kInvalidSelection.code);
      polling_address_ = data[0];
      Changed();
      // The reply echoes the address and a zero second byte, the same as command 7 does.
      return Reply({polling_address_, 0});
    case kWriteMessage:
      if (!needs(kMessageBytes)) return Refuse(wire::kTooFewDataBytes.code);
      // Only the first 24 bytes are kept, and any bytes after them are ignored.
      message_.assign(data.begin(), data.begin() + kMessageBytes);
      Changed();
      return Reply(message_);
    case kWriteTagDescriptorDate:
      if (!needs(kTagBytes + kDescriptorBytes + kDateBytes)) {
        return Refuse(wire::kTooFewDataBytes.code);
      }
      settings_.tag = wire::UnpackAscii(data.first(kTagBytes), kTagCharacters);
      // Trailing spaces from unpacking are trimmed. An all-space tag gives npos + 1 = 0, which
      // erases the whole string and leaves the tag empty.
      settings_.tag.erase(settings_.tag.find_last_not_of(' ') + 1);
      descriptor_.assign(data.begin() + kTagBytes, data.begin() + kTagBytes + kDescriptorBytes);
      date_.assign(data.begin() + kTagBytes + kDescriptorBytes,
                   data.begin() + kTagBytes + kDescriptorBytes + kDateBytes);
      Changed();
      // Echoes exactly the 21 bytes it took, even if the request was longer.
      return Reply({data.begin(), data.begin() + kTagBytes + kDescriptorBytes + kDateBytes});
    case kWriteFinalAssemblyNumber:
      if (!needs(kFinalAssemblyBytes)) return Refuse(wire::kTooFewDataBytes.code);
      final_assembly_number_.assign(data.begin(), data.begin() + kFinalAssemblyBytes);
      Changed();
      return Reply(final_assembly_number_);
    case kWriteLongTag: {
      if (!needs(wire::kLongTagBytes)) return Refuse(wire::kTooFewDataBytes.code);
      std::string tag(data.begin(), data.begin() + wire::kLongTagBytes);
      // Trailing NULs are trimmed, and a tag of all NULs becomes empty. The reply pads the tag
      // back out to full length.
      tag.erase(tag.find_last_not_of('\0') + 1);
      settings_.long_tag = tag;
      Changed();
      return Reply(LongTagBytes(settings_.long_tag));
    }
    case kResetConfigurationChanged: {
      // The same 16 bits that command 0 reports.
      const auto counter = static_cast<std::uint16_t>(configuration_changes_);
      // A host that names the counter it has seen clears the flag only if no change came since.
      if (data.size() >= 2 && ((data[0] << 8) | data[1]) != counter) {
        return Refuse(kConfigurationCounterMismatch);
      }
      // This clears only the flag. Changed is not called, so the counter stays as it is.
      configuration_changed_ = false;
      return Reply({static_cast<std::uint8_t>(counter >> 8), static_cast<std::uint8_t>(counter)});
    }
    default:
      return std::nullopt;
  }
}

// Grows counts_ to the present sub-device count the first time an index lies past its end. Callers
// check the index against SubDeviceCount first, so the resize reaches it. The counters are 16-bit
// and wrap after 65535.
GatewayDevice::ChannelCounts& GatewayDevice::CountsOf(std::size_t index) {
  if (counts_.size() <= index) counts_.resize(devices_.SubDeviceCount());
  return counts_[index];
}

void GatewayDevice::CountBurst(std::size_t index) {
  if (index < devices_.SubDeviceCount()) ++CountsOf(index).bursts;
}

std::vector<std::uint8_t> GatewayDevice::Summary(std::span<const std::uint8_t> data) {
  if (data.size() < wire::kSubDeviceIndexBytes) return Refuse(wire::kTooFewDataBytes.code);
  // The two-byte index is read with the high byte first.
  const auto index = static_cast<std::uint16_t>((data[0] << 8) | data[1]);
  wire::SubDeviceSummary summary;
  // Index 0 is the gateway itself. Indexes 1 to the sub-device count are devices 0 and up, so
  // index 65 is device 64, on card 1, channel 0.
  if (index == 0) {
    const wire::DeviceIdentity identity = Identity();
    summary.manufacturer = identity.manufacturer;
    summary.device_type = identity.device_type;
    summary.device_id = identity.device_id;
    summary.universal_revision = identity.universal_revision;
    summary.long_tag = settings_.long_tag;
    summary.device_revision = identity.device_revision;
    summary.device_profile = identity.device_profile;
  } else if (index <= devices_.SubDeviceCount()) {
    summary = devices_.SummaryOf(index - 1u);
    const wire::IoChannel where = ChannelOf(index - 1u);
    summary.card = where.card;
    summary.channel = where.channel;
  } else {
    return Refuse(wire::kInvalidSelection.code);
  }
  summary.index = index;
  return Reply(wire::EncodeSummary(summary));
}

std::vector<std::uint8_t> GatewayDevice::PollChannel(std::span<const std::uint8_t> data) {
  if (data.size() < wire::kPollSubDeviceBytes) return Refuse(wire::kTooFewDataBytes.code);
  const std::optional<std::size_t> index = DeviceOn({data[0], data[1]});
  // The third byte is masked before it is compared with the device's polling address, but the poll
  // frame below carries it unmasked, together with the primary-master bit.
  if (!index || devices_.PollingAddressOf(*index) != (data[2] & wire::kAddressBitsOfFirstByte)) {
    return Refuse(wire::kInvalidSelection.code);
  }
  wire::Frame poll;
  poll.long_address = false;
  poll.address[0] = static_cast<std::uint8_t>(wire::kPrimaryMaster | data[2]);
  poll.command = wire::kReadUniqueIdentifier;
  ChannelCounts& counts = CountsOf(*index);
  // A request is counted before the pass. A reply is counted only when the device answers, so the
  // gap between the two counts shows the silent polls.
  ++counts.requests;
  const wire::FrameAnswer answer = devices_.Pass(*index, poll);
  if (!answer.reply) return Refuse(wire::kInvalidSelection.code);
  ++counts.replies;
  // The device's own reply to command 0, status bytes and all.
  return answer.reply->data;
}

std::vector<std::uint8_t> GatewayDevice::SendToDevice(std::span<const std::uint8_t> data) {
  // At least three bytes are required before parsing. A request that still fails to parse is also
  // refused as too few bytes.
  if (data.size() < 3) return Refuse(wire::kTooFewDataBytes.code);
  const std::optional<wire::SubDeviceFrame> request = wire::ReadSubDeviceRequest(data);
  if (!request) return Refuse(wire::kTooFewDataBytes.code);
  const std::optional<std::size_t> index = DeviceOn(request->where);
  if (!index) return Refuse(wire::kInvalidSelection.code);
  ChannelCounts& counts = CountsOf(*index);
  ++counts.requests;
  const wire::FrameAnswer answer = devices_.Pass(*index, request->frame);
  // A device that does not take the frame stays silent on its channel; the gateway says so.
  if (!answer.reply) return Refuse(wire::kInvalidSelection.code);
  ++counts.replies;
  // The device's reply is wrapped with the channel it came from and a zero byte.
  return Reply(wire::EncodeSubDeviceReply({request->where, 0, *answer.reply}));
}

std::vector<std::uint8_t> GatewayDevice::ChannelStatistics(std::span<const std::uint8_t> data) {
  if (data.size() < 2) return Refuse(wire::kTooFewDataBytes.code);
  const std::optional<std::size_t> index = DeviceOn({data[0], data[1]});
  if (!index) return Refuse(wire::kInvalidSelection.code);
  const ChannelCounts& counts = CountsOf(*index);
  // The reply is the card and channel, then five two-byte counts with the high byte first: 12 data
  // bytes. Reading the counts does not reset them.
  std::vector<std::uint8_t> reply = {data[0], data[1]};
  // Requests and replies of this gateway, then of other masters (none: it is the only one on
  // its channels), then burst messages.
  for (const std::uint16_t count :
       {counts.requests, counts.replies, std::uint16_t{0}, std::uint16_t{0}, counts.bursts}) {
    reply.insert(reply.end(),
                 {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
  }
  return Reply(std::move(reply));
}

std::vector<std::uint8_t> GatewayDevice::Clock(std::uint8_t command,
                                               std::span<const std::uint8_t> data) {
  // One leading byte that is skipped here, then day, month, year from 1900 and the four time
  // bytes: 8 bytes.
  constexpr std::size_t kSetBytes = 1 + kDateBytes + kTimeBytes;
  if (command == wire::kSetRealTimeClock) {
    if (data.size() < kSetBytes) return Refuse(wire::kTooFewDataBytes.code);
    const unsigned day = data[1];
    const unsigned month = data[2];
    const std::chrono::year_month_day date{std::chrono::year(1900 + data[3]),
                                           std::chrono::month(month), std::chrono::day(day)};
    // Dates that do not exist, such as day 31 of month 2, are refused, and the clock is not
    // changed.
    if (!date.ok()) return Refuse(wire::kInvalidSelection.code);
    const std::uint32_t units = (static_cast<std::uint32_t>(data[4]) << 24) |
                                (static_cast<std::uint32_t>(data[5]) << 16) |
                                (static_cast<std::uint32_t>(data[6]) << 8) | data[7];
    const auto set_to =
        std::chrono::sys_days(date) + std::chrono::microseconds(units * 1000ull / 32);
    // Only the offset from the wall clock is kept, so later reads run on from the time that was
    // set.
    clock_offset_ = std::chrono::duration_cast<WallClock::duration>(set_to - WallClock::now());
    // Keeps the seven date and time bytes as they were written, for command 90 to report.
    clock_set_.assign(data.begin() + 1, data.begin() + kSetBytes);
    Changed();
    return Reply({data.begin(), data.begin() + kSetBytes});
  }
  std::vector<std::uint8_t> reply = DateAndTime(WallClock::now() + clock_offset_);
  const std::vector<std::uint8_t> never(kDateBytes + kTimeBytes, 0);
  // The reply is the current date and time, then the last time set (or zeros if the clock was
  // never set), then the flags: 15 data bytes.
  reply = Append(std::move(reply), clock_set_.empty() ? never : clock_set_);
  reply.push_back(0);  // clock flags
  return Reply(std::move(reply));
}

std::vector<std::uint8_t> GatewayDevice::Extended(std::span<const std::uint8_t> data,
                                                  wire::ClientSubscription* session) {
  // The command 31 payload is split into its 16-bit command number and data. A payload that cannot
  // be split is refused.
  const std::optional<wire::ExtendedData> extended = wire::ReadExtended(data);
  if (!extended) return Refuse(wire::kTooFewDataBytes.code);
  const std::uint16_t command = extended->command;
  const auto flags_reply = [&](std::uint16_t flags) {
    return Reply(wire::ExtendedRequest(
        command, std::vector<std::uint8_t>{static_cast<std::uint8_t>(flags >> 8),
                                           static_cast<std::uint8_t>(flags)}));
  };
  switch (command) {
    case wire::kReadClientSubscriptionSummary:
      // A request that came without a session reports flags of 0.
      return flags_reply(session ? session->flags : 0);
    case wire::kWriteClientSubscriptionFlags: {
      if (extended->data.size() < 2) return Refuse(wire::kTooFewDataBytes.code);
      // Only a HART-IP session can take published messages.
      if (!session) return Refuse(wire::kAccessRestricted.code);
      // The flags are written with the high byte first. This write does not call Changed, so the
      // configuration counter stays as it is.
      session->flags = static_cast<std::uint16_t>((extended->data[0] << 8) | extended->data[1]);
      return flags_reply(session->flags);
    }
    default:
      return Refuse(wire::kCommandNotImplemented);
  }
}

}  // namespace device
