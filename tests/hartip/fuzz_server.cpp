// libFuzzer target: the HART-IP server's handling of what peers send. The input is a run of
// records, each [peer][milliseconds that pass][length, 2 bytes][message bytes]; the records go to
// one server in order, and every reply must be a well-formed response (or NAK) of the server's
// version whose pass-through frame reads back whole. The peer byte chooses one of four peers on two
// addresses, and neither the sessions nor one address's share may grow past their limits. The
// first byte chooses the server: without keys (version 1), with keys, or with keys letting
// version 1 in; with keys, bit 2 of the peer byte says whether the message came through the
// peer's secured channel. A secured session never takes a message in the clear, and a direct
// PDU's reply reads back whole.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/direct_pdu.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/wire/frame.h"

namespace {

// A device at the factory address that echoes what it gets, and stays silent for command 11.
class EchoDevice : public wire::FrameResponder {
 public:
  bool Addressed(const wire::Frame& request) override {
    if (!request.long_address) return (request.address[0] & 0x3F) == 0;
    return wire::IsBroadcast(request.address) ||
           wire::SameDevice(request.address, {0x11, 0x53, 0x01, 0x96, 0x51});
  }
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override {
    if (command == 11) return std::nullopt;
    std::vector<std::uint8_t> reply = {0, 0};
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
  }
  std::uint8_t DeviceStatus() override { return 0; }
};

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  EchoDevice device;
  const hartip::CoreSecurity security{data[0] % 3 != 0, data[0] % 3 == 2};
  hartip::ServerCore core(
      device,
      hartip::CoreLimits{3, 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000)},
      security, [] { return std::int64_t{1'700'000'000}; });
  const std::uint8_t served = security.keys ? hartip::kVersion2 : hartip::kVersion;
  ++data;
  --size;
  hartip::ServerCore::Clock::time_point now{};
  std::span<const std::uint8_t> rest(data, size);
  while (rest.size() >= 4) {
    // Peers 2 and 3 are TCP connections, whose sessions may go without a timer.
    const hartip::Peer peer{"peer " + std::to_string(rest[0] % 4),
                            "address " + std::to_string(rest[0] % 2), rest[0] % 4 >= 2,
                            security.keys && (rest[0] & 4) != 0, hartip::Endpoint{}};
    now += std::chrono::milliseconds(rest[1]);
    const std::size_t length = std::min<std::size_t>((rest[2] << 8) | rest[3], rest.size() - 4);
    const std::span<const std::uint8_t> message = rest.subspan(4, length);
    rest = rest.subspan(4 + length);
    core.Expire(now);
    const hartip::CoreReply reply = core.Handle(peer, message, now);
    if (reply.message.empty()) continue;
    const hartip::DecodedMessage decoded = hartip::DecodeMessage(reply.message);
    Check(decoded.error == hartip::MessageError::None);
    // A NAK answers only a message of a type the server does not know.
    Check(decoded.message.header.type == hartip::MessageType::Response ||
          decoded.message.header.type == hartip::MessageType::Nak);
    Check(decoded.message.header.version >= hartip::kVersion &&
          decoded.message.header.version <= served);
    if (decoded.message.header.id == hartip::MessageId::PassThrough &&
        !decoded.message.body.empty()) {
      Check(wire::DecodeFrame(decoded.message.body).error == wire::FrameError::None);
    }
    if (decoded.message.header.id == hartip::MessageId::DirectPdu &&
        !decoded.message.body.empty()) {
      Check(hartip::DecodeDirectPdu(decoded.message.body).has_value());
    }
    // A version-1 session in the clear at a server with keys needs its permission.
    if (security.keys && !security.allow_v1 && !peer.secure &&
        decoded.message.header.id == hartip::MessageId::SessionInitiate &&
        decoded.message.header.status == hartip::status::kSuccess) {
      Check(decoded.message.header.version == hartip::kVersion2);
    }
    Check(core.SessionCount() <= 3);
    Check(core.SessionsFrom(peer.address) <= 2);
  }
  return 0;
}
