#pragma once

// The gateway in front of a plant: a HART 7 I/O system of its own at the server's polling
// address 0, with the plant's devices behind it as its sub-devices. It has its own identity
// (it says it is an I/O system in command 0's flags and device profile), answers the universal
// commands of a HART 7 device for itself, and for the devices behind it the commands of an I/O
// system: 74 (what it holds), 75 (poll a channel), 77 (pass a frame on), 84 (each device's
// identity summary), 85 (a channel's counts); with 89 and 90 its clock, and through command 31
// the HART-IP commands 532 and 533 (a client session's subscription to burst messages).
//
// Each device sits alone on a channel of its own (point to point, as the flowmeters' polling
// address 0 asks), the channels filling the cards in turn. The gateway has no process and no
// device variables; what it is told (tag, message, polling address) lasts while it runs.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/frame_answer.h"
#include "tools/hartio/wire/frame_responder.h"
#include "tools/hartio/wire/io_system.h"

namespace device {

struct GatewaySettings {
  std::string tag = "GATEWAY";  // eight characters at most
  std::string long_tag = "PLANT GATEWAY";
  std::uint32_t device_id = 1;
};

// The gateway's own codes: its manufacturer is the plant's devices', its expanded device type
// its own.
inline constexpr std::uint16_t kGatewayDeviceType = 0xE0A1;
inline constexpr std::size_t kChannelsPerCard = 64;

// What stands behind the gateway: the plant's devices, by index from 0 (sub-device index 1).
class SubDevices {
 public:
  virtual ~SubDevices() = default;
  virtual std::size_t SubDeviceCount() = 0;
  // The device's identity (its card, channel and index are the gateway's to fill).
  virtual wire::SubDeviceSummary SummaryOf(std::size_t index) = 0;
  virtual wire::LongAddress LongAddressOf(std::size_t index) = 0;
  virtual std::uint8_t PollingAddressOf(std::size_t index) = 0;
  // The device's answer to a frame on its channel, whatever address the frame carries.
  virtual wire::FrameAnswer Pass(std::size_t index, const wire::Frame& request) = 0;
};

class GatewayDevice {
 public:
  using WallClock = std::chrono::system_clock;

  GatewayDevice(GatewaySettings settings, std::uint16_t manufacturer, SubDevices& devices);

  wire::LongAddress Address() const;
  std::uint8_t polling_address() const { return polling_address_; }
  // Whether a request of command 11 or 21 at the broadcast address names the gateway.
  bool HasTag(std::uint8_t command, std::span<const std::uint8_t> data) const;

  // The reply data (response code, device status, data) to a request addressed to it; nothing
  // when it stays silent (command 11 or 21 with another tag). `session` is the HART-IP session
  // the request came in, if any.
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data,
                                                  wire::ClientSubscription* session);
  std::uint8_t DeviceStatus() const;
  std::uint32_t configuration_changes() const { return configuration_changes_; }

  // Where device `index` sits, and which device sits on a channel.
  static wire::IoChannel ChannelOf(std::size_t index);
  std::optional<std::size_t> DeviceOn(wire::IoChannel channel);
  // A burst message that device `index` sent (counted for command 85).
  void CountBurst(std::size_t index);

 private:
  struct ChannelCounts {
    std::uint16_t requests = 0;  // frames passed to the device
    std::uint16_t replies = 0;   // its replies
    std::uint16_t bursts = 0;    // its burst messages
  };

  wire::DeviceIdentity Identity() const;
  wire::IoSystemCapabilities Capabilities();
  std::vector<std::uint8_t> Reply(std::vector<std::uint8_t> data) const;
  std::vector<std::uint8_t> Refuse(std::uint8_t code) const;
  std::vector<std::uint8_t> Summary(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> PollChannel(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> SendToDevice(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> ChannelStatistics(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> Extended(std::span<const std::uint8_t> data,
                                     wire::ClientSubscription* session);
  std::optional<std::vector<std::uint8_t>> Write(std::uint8_t command,
                                                 std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> Clock(std::uint8_t command, std::span<const std::uint8_t> data);
  ChannelCounts& CountsOf(std::size_t index);
  void Changed();

  GatewaySettings settings_;
  std::uint16_t manufacturer_;
  SubDevices& devices_;
  std::uint8_t polling_address_ = 0;
  std::vector<std::uint8_t> message_;     // packed, as command 17 wrote it
  std::vector<std::uint8_t> descriptor_;  // packed
  std::vector<std::uint8_t> date_;
  std::vector<std::uint8_t> final_assembly_number_;
  std::uint32_t configuration_changes_ = 0;
  bool configuration_changed_ = false;
  // Command 89 sets the clock: what it was set to, and when.
  WallClock::duration clock_offset_{0};
  std::vector<std::uint8_t> clock_set_;
  std::vector<ChannelCounts> counts_;
};

}  // namespace device
