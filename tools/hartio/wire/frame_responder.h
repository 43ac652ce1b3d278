#pragma once

// A device's end of the token-passing protocol, as every carrier of frames reaches it: a HART-IP
// server, a serial line, a loop of devices in one process.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tools/hartio/wire/frame.h"

namespace wire {

// What a HART-IP client's session asked to receive of the messages its server publishes: the
// flags of command 533, kept by the server with the session; any flag set takes every device's
// burst messages.
struct ClientSubscription {
  std::uint16_t flags = 0;
};

class FrameResponder {
 public:
  virtual ~FrameResponder() = default;
  // Whether the device takes a request with this frame's address and command: its long address,
  // the broadcast address with command 11, or its polling address in a short frame with
  // command 0 (the HART 5 rules).
  virtual bool Addressed(const Frame& request) = 0;
  // The reply data (response code, device status, then the reply's data) to a request addressed
  // to it; nothing when the device stays silent.
  virtual std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                          std::span<const std::uint8_t> data) = 0;
  // The device status byte, for replies the device makes without running a command.
  virtual std::uint8_t DeviceStatus() = 0;
  // The preambles the device sends before a reply on a serial line (command 59 sets them); a
  // HART-IP message carries none.
  virtual std::size_t ResponsePreambles() { return kLeastResponsePreambles; }
  // A HART-IP direct PDU carries no address: it goes to the device that the server stands for
  // (of several, the one at polling address 0). Chooses it for the Answer calls that follow;
  // false when there is none.
  virtual bool ChooseServerDevice() { return true; }
  // How many times the configuration changed since the device started (a write accepted, a
  // reset); the server's audit log records it at both ends of a session.
  virtual std::uint32_t ConfigurationChanges() { return 0; }
  // Who sends the requests that follow, as the carrier names its peer ("HART-IP tcp#3
  // 192.0.2.7:40112"), for a device that records who changed what.
  virtual void Requester(std::string_view /*carrier*/, std::string_view /*peer*/) {}
  // The HART-IP session that sends the requests that follow, whose subscription a gateway's
  // commands 532 and 533 read and set; nullptr for a carrier without sessions.
  virtual void Serving(ClientSubscription* /*session*/) {}
  // The burst messages due at `now` (frames of the burst kind from their devices' long
  // addresses), appended to `out` for the server to publish, or only taken off the schedule when
  // `out` is nullptr (no one listens); and when the next falls due (nothing: no device bursts).
  using BurstClock = std::chrono::steady_clock;
  virtual void Bursts(BurstClock::time_point /*now*/, std::vector<Frame>* /*out*/) {}
  virtual std::optional<BurstClock::time_point> NextBurst() { return std::nullopt; }

  static constexpr std::size_t kLeastResponsePreambles = 5;
};

// First reply byte of a frame that arrived damaged: communication error, longitudinal parity.
inline constexpr std::uint8_t kCommunicationErrorCheckByte = 0x88;

}  // namespace wire
