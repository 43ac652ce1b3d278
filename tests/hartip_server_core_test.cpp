// The HART-IP server's protocol without sockets: sessions, their timers and limits, and the
// answer or silence for every message, against a scripted device.

#include <gtest/gtest.h>

#include <vector>

#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/frame.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// The device's five-byte long address; every pass-through frame in these tests is sent to it
// unless changed.
const wire::LongAddress kDevice = {0x91, 0x53, 0x01, 0x96, 0x51};
// The device status byte carried in every reply and burst, so tests can find it in the frame data.
constexpr std::uint8_t kStatus = 0x40;

// Answers every command with response code 0, its status and the request's data echoed; stays
// silent for command 11.
class EchoDevice : public wire::FrameResponder {
 public:
  // A short frame reaches this device only at polling address 0 (the low six bits). A long frame
  // reaches it when it is a broadcast or matches kDevice.
  bool Addressed(const wire::Frame& request) override {
    if (!request.long_address) return (request.address[0] & 0x3F) == 0;
    return wire::IsBroadcast(request.address) || wire::SameDevice(request.address, kDevice);
  }
  // Counting every call, silent ones included, shows whether the server reached the device at all.
  std::optional<Bytes> Answer(std::uint8_t command, std::span<const std::uint8_t> data) override {
    ++answered;
    if (command == 11) return std::nullopt;
    // The reply data is response code 0, then the status, then the request's data.
    Bytes reply = {0, kStatus};
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
  }
  std::uint8_t DeviceStatus() override { return kStatus; }
  int answered = 0;
};

// The default sequence of 7 is what replies are checked to echo.
Bytes Request(MessageId id, Bytes body, std::uint16_t sequence = 7) {
  return EncodeMessage(MessageType::Request, id, 0, sequence, body);
}

// The body carries the host selection and the inactivity timer asked for, in ms.
Bytes Initiate(std::uint32_t inactivity_ms, std::uint8_t host = kPrimaryHost) {
  return Request(MessageId::SessionInitiate, EncodeSessionParameters({host, inactivity_ms}));
}

wire::Frame ToDevice(std::uint8_t command, Bytes data = {}) {
  wire::Frame frame;
  frame.address = kDevice;
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

// Wraps an encoded frame as the body of a pass-through request.
Bytes PassThrough(const wire::Frame& frame) {
  return Request(MessageId::PassThrough, wire::EncodeFrame(frame));
}

// The test fails if the reply does not decode, but the decoded message is still returned.
Message Read(const CoreReply& reply) {
  const DecodedMessage decoded = DecodeMessage(reply.message);
  EXPECT_EQ(decoded.error, MessageError::None);
  return decoded.message;
}

// The echo device, which also bursts: a frame from its address whenever asked, and subscribes the
// session that sends it command 31.
class BurstingDevice : public EchoDevice {
 public:
  // The server tells the device which session it is serving, so Answer can mark that session.
  void Serving(wire::ClientSubscription* session) override { session_ = session; }
  std::optional<Bytes> Answer(std::uint8_t command, std::span<const std::uint8_t> data) override {
    // Setting flags on the current session is how this device subscribes the sender of the
    // extended command.
    if (command == wire::kExtendedCommand && session_ != nullptr) session_->flags = 1;
    return EchoDevice::Answer(command, data);
  }
  // Every call counts as a round. A frame is made only when out is given, so a publish with no
  // subscriber still moves the schedule.
  void Bursts(BurstClock::time_point, std::vector<wire::Frame>* out) override {
    ++rounds;
    if (out != nullptr) out->push_back(wire::BurstFrame(kDevice, 3, {0, kStatus, 1, 2}));
  }
  int rounds = 0;

 private:
  wire::ClientSubscription* session_ = nullptr;
};

class ServerCoreTest : public testing::Test {
 protected:
  // Two sessions in all and two per address. Timers asked for are clamped to 100..5000 ms.
  ServerCoreTest()
      : core(device, CoreLimits{.max_sessions = 2,
                                .max_sessions_per_address = 2,
                                .min_inactivity = milliseconds(100),
                                .max_inactivity = milliseconds(5000)}) {}

  // Each peer on an address of its own unless one is given.
  CoreReply Send(const Bytes& bytes, const std::string& peer = "a",
                 const std::string& address = "") {
    // The peer key names the session; the address is what the per-address share counts. By default
    // each key gets an address of its own.
    return core.Handle(Peer{peer, address.empty() ? "address of " + peer : address}, bytes, now);
  }
  void Open(const std::string& peer = "a") {
    ASSERT_EQ(Read(Send(Initiate(1000), peer)).header.status, status::kSuccess);
  }

  BurstingDevice device;
  ServerCore core;
  // Time starts at the clock's epoch and moves only when a test adds to it, so expiry is exact.
  ServerCore::Clock::time_point now{};
};

TEST_F(ServerCoreTest, InitiateGrantsTheTimerAskedForWithinTheServersLimits) {
  struct Case {
    std::uint32_t asked;
    std::uint8_t status;
    std::uint32_t granted;
  };
  // Values below 100 ms, zero included, are raised to 100, and 60000 is lowered to 5000. Both are
  // answered with SetToNearestValue.
  for (const Case c :
       {Case{1000, status::kSuccess, 1000}, Case{10, status::kSetToNearestValue, 100},
        Case{0, status::kSetToNearestValue, 100}, Case{60'000, status::kSetToNearestValue, 5000}}) {
    const Message reply = Read(Send(Initiate(c.asked)));
    EXPECT_EQ(reply.header.type, MessageType::Response);
    EXPECT_EQ(reply.header.id, MessageId::SessionInitiate);
    EXPECT_EQ(reply.header.sequence, 7);
    EXPECT_EQ(reply.header.status, c.status) << c.asked;
    EXPECT_EQ(DecodeSessionParameters(reply.body)->inactivity_ms, c.granted) << c.asked;
  }
  // Each initiate from the same peer renewed its one session.
  EXPECT_EQ(core.SessionCount(), 1u);
}

TEST_F(ServerCoreTest, InitiateIsRefusedWithTheProtocolsStatus) {
  // Three body bytes are too few for the session parameters.
  EXPECT_EQ(Read(Send(Request(MessageId::SessionInitiate, {1, 0, 0}))).header.status,
            status::kTooFewDataBytes);
  // Host value 7 is not a valid host selection, so it is refused.
  EXPECT_EQ(Read(Send(Initiate(1000, 7))).header.status, status::kInvalidSelection);
  // Neither refused initiate left a session behind.
  EXPECT_EQ(core.SessionCount(), 0u);
  Open("a");
  Open("b");
  // With max_sessions at 2, a third peer is refused and no session is made for it.
  EXPECT_EQ(Read(Send(Initiate(1000), "c")).header.status, status::kAllSessionsInUse);
  EXPECT_FALSE(core.HasSession("c"));
}

TEST_F(ServerCoreTest, KeepAliveAndCloseAnswerAndCloseEndsTheSession) {
  Open();
  EXPECT_EQ(Read(Send(Request(MessageId::KeepAlive, {}))).header.status, status::kSuccess);
  const CoreReply closed = Send(Request(MessageId::SessionClose, {}));
  EXPECT_EQ(Read(closed).header.status, status::kSuccess);
  // session_ended tells the caller the session is gone.
  EXPECT_TRUE(closed.session_ended);
  EXPECT_FALSE(core.HasSession("a"));
}

TEST(ServerCore, OneAddressHoldsOnlyItsShareOfTheSessions) {
  EchoDevice device;
  ServerCore core(device, CoreLimits{.max_sessions = 4, .max_sessions_per_address = 2});
  const auto initiate = [&](const std::string& key, const std::string& address) {
    // The key names transport and port while the address is the bare IP, so ports on one address
    // share its quota. No time passes, so nothing expires.
    return Read(core.Handle(Peer{key, address}, Initiate(600'000), {})).header.status;
  };
  // The attacker's address asks from port after port; past its share every ask is refused.
  EXPECT_EQ(initiate("udp 10.0.0.1:1", "10.0.0.1"), status::kSuccess);
  EXPECT_EQ(initiate("tcp#1 10.0.0.1:2", "10.0.0.1"), status::kSuccess);
  EXPECT_EQ(initiate("udp 10.0.0.1:3", "10.0.0.1"), status::kAllSessionsInUse);
  EXPECT_EQ(core.SessionsFrom("10.0.0.1"), 2u);
  // A session the address holds is still renewed.
  EXPECT_EQ(initiate("udp 10.0.0.1:1", "10.0.0.1"), status::kSuccess);
  // Another address is served, up to the global limit.
  EXPECT_EQ(initiate("udp 10.0.0.2:1", "10.0.0.2"), status::kSuccess);
  EXPECT_EQ(initiate("udp 10.0.0.3:1", "10.0.0.3"), status::kSuccess);
  EXPECT_EQ(initiate("udp 10.0.0.4:1", "10.0.0.4"), status::kAllSessionsInUse);
  // A session that ends frees a place in its address's share.
  core.Forget("udp 10.0.0.1:1");
  EXPECT_EQ(initiate("udp 10.0.0.1:3", "10.0.0.1"), status::kSuccess);
}

TEST_F(ServerCoreTest, InactivityEndsASessionAndActivityPutsItOff) {
  Open();  // 1000 ms
  // The keep-alive at 900 ms restarts the 1000 ms timer, so expiry moves to 1900 ms.
  now += milliseconds(900);
  Send(Request(MessageId::KeepAlive, {}));
  EXPECT_EQ(core.NextExpiry(), now + milliseconds(1000));
  // At 1899 ms nothing has run out; at 1900 ms Expire returns the ended session's key.
  now += milliseconds(999);
  EXPECT_TRUE(core.Expire(now).empty());
  now += milliseconds(1);
  EXPECT_EQ(core.Expire(now), std::vector<std::string>{"a"});
  // With no session left there is no next expiry.
  EXPECT_FALSE(core.NextExpiry());
  EXPECT_EQ(Send(PassThrough(ToDevice(0))).drop, Drop::NoSession);
}

struct Unanswered {
  const char* what;
  Bytes bytes;
  Drop drop;
};

class ServerCoreDrops : public ServerCoreTest, public testing::WithParamInterface<Unanswered> {};

// Each input gets no message back, only a drop reason. The session stays open and still answers a
// keep-alive.
TEST_P(ServerCoreDrops, GetsNoAnswerAndLeavesTheSessionOpen) {
  Open();
  const CoreReply reply = Send(GetParam().bytes);
  EXPECT_TRUE(reply.message.empty()) << GetParam().what;
  EXPECT_EQ(reply.drop, GetParam().drop) << GetParam().what;
  EXPECT_TRUE(core.HasSession("a"));
  EXPECT_EQ(Read(Send(Request(MessageId::KeepAlive, {}))).header.status, status::kSuccess);
}

// Overwrites one byte of an otherwise valid message so that each case breaks only what its name
// says.
Bytes WithHeaderByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// The polling address sits in the low bits with 0x80 set. Polling address 5 gives 0x85, whose low
// six bits are not 0, so EchoDevice refuses it.
wire::Frame Short(std::uint8_t command, std::uint8_t polling_address) {
  wire::Frame frame = ToDevice(command);
  frame.long_address = false;
  frame.address = {static_cast<std::uint8_t>(0x80 | polling_address), 0, 0, 0, 0};
  return frame;
}

wire::Frame Broadcast(std::uint8_t command) {
  wire::Frame frame = ToDevice(command);
  frame.address = {0x80, 0, 0, 0, 0};
  return frame;
}

// A frame of the device-to-master kind sent in a request is refused as a bad frame.
wire::Frame Reply() {
  wire::Frame frame = ToDevice(0);
  frame.kind = wire::FrameKind::DeviceToMaster;
  return frame;
}

// A frame followed by one extra byte must be refused, not read up to its end.
Bytes FrameWithByteAfterIt() {
  Bytes frame = wire::EncodeFrame(ToDevice(0));
  frame.push_back(0);
  return Request(MessageId::PassThrough, frame);
}

// The cases cover drops for message damage, wrong type or version, frames for another device,
// frames that cannot be read, and a device that stays silent (command 11).
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCoreDrops,
    testing::Values(
        Unanswered{"truncated header", Bytes{1, 0, 2, 0, 0}, Drop::Malformed},
        Unanswered{"byte count past the end",
                   WithHeaderByte(Request(MessageId::KeepAlive, {}), 7, 20), Drop::Malformed},
        Unanswered{"oversize", Bytes(kMaxMessageSize + 1, 0), Drop::Malformed},
        Unanswered{"a response", WithHeaderByte(Request(MessageId::KeepAlive, {}), 1, 1),
                   Drop::NotARequest},
        Unanswered{"a NAK of version 2",
                   WithHeaderByte(WithHeaderByte(Request(MessageId::KeepAlive, {}), 1, 15), 0, 2),
                   Drop::WrongVersion},
        Unanswered{"another device", PassThrough(wire::Frame{.address = {0x80, 1, 2, 3, 4}}),
                   Drop::NotAddressed},
        Unanswered{"short frame with command 1", PassThrough(Short(1, 0)), Drop::NotAddressed},
        Unanswered{"short frame at another polling address", PassThrough(Short(0, 5)),
                   Drop::NotAddressed},
        Unanswered{"broadcast with command 0", PassThrough(Broadcast(0)), Drop::NotAddressed},
        Unanswered{"a reply frame", PassThrough(Reply()), Drop::BadFrame},
        Unanswered{"unknown delimiter", Request(MessageId::PassThrough, {0x87, 1, 2, 3}),
                   Drop::BadFrame},
        Unanswered{"bytes after the frame", FrameWithByteAfterIt(), Drop::BadFrame},
        Unanswered{"device silent", PassThrough(ToDevice(11, {1, 2, 3, 4, 5, 6})), Drop::Silent}));

// With no session, every request except an initiate is dropped before the device is asked.
TEST_F(ServerCoreTest, EverythingButAnInitiateNeedsASession) {
  for (const Bytes& bytes : {Request(MessageId::KeepAlive, {}),
                             Request(MessageId::SessionClose, {}), PassThrough(ToDevice(0))}) {
    const CoreReply reply = Send(bytes);
    EXPECT_TRUE(reply.message.empty());
    EXPECT_EQ(reply.drop, Drop::NoSession);
  }
  EXPECT_EQ(device.answered, 0);
}

TEST_F(ServerCoreTest, PassThroughAnswersWithTheDevicesReplyFrame) {
  Open();
  const Message reply = Read(Send(PassThrough(ToDevice(174, {0x06, 0x6E, 0x01}))));
  EXPECT_EQ(reply.header.type, MessageType::Response);
  EXPECT_EQ(reply.header.id, MessageId::PassThrough);
  EXPECT_EQ(reply.header.status, status::kSuccess);
  EXPECT_EQ(reply.header.sequence, 7);
  const wire::DecodedFrame frame = wire::DecodeFrame(reply.body);
  ASSERT_EQ(frame.error, wire::FrameError::None);
  EXPECT_EQ(frame.frame.kind, wire::FrameKind::DeviceToMaster);
  EXPECT_EQ(frame.frame.address, kDevice);
  EXPECT_EQ(frame.frame.command, 174);
  // The reply data is response code 0, the status, and the three request bytes echoed.
  EXPECT_EQ(frame.frame.data, (Bytes{0, kStatus, 0x06, 0x6E, 0x01}));
}

TEST_F(ServerCoreTest, ShortFrameCommand0AndBroadcastCommand11ReachTheDevice) {
  Open();
  // A short frame at polling address 0 with command 0 is answered with the same short address byte
  // 0x80.
  const Message to_poll = Read(Send(PassThrough(Short(0, 0))));
  const wire::DecodedFrame frame = wire::DecodeFrame(to_poll.body);
  EXPECT_FALSE(frame.frame.long_address);
  EXPECT_EQ(frame.frame.address[0], 0x80);
  // Command 11 by broadcast reaches the device, though EchoDevice answers it with silence, so
  // answered goes to 2.
  Send(PassThrough(Broadcast(11)));
  EXPECT_EQ(device.answered, 2);
}

TEST_F(ServerCoreTest, DamagedFramesGetTheProtocolsAnswer) {
  Open();
  // A wrong check byte: the device answers with a communication error and runs nothing.
  Bytes damaged = wire::EncodeFrame(ToDevice(0));
  // Flipping every bit of the last byte spoils the check byte.
  damaged.back() ^= 0xFF;
  const Message parity = Read(Send(Request(MessageId::PassThrough, damaged)));
  // The reply data is the communication error code and the status; the device never ran the
  // command.
  EXPECT_EQ(wire::DecodeFrame(parity.body).frame.data,
            (Bytes{wire::kCommunicationErrorCheckByte, kStatus}));
  EXPECT_EQ(device.answered, 0);
  // A frame cut short, or an empty body: too few data bytes.
  Bytes cut = wire::EncodeFrame(ToDevice(17, Bytes(24, 0x20)));
  // The frame loses the last 5 of its bytes, so it ends inside its 24 data bytes.
  cut.resize(cut.size() - 5);
  for (const Bytes& body : {cut, Bytes{}}) {
    const Message reply = Read(Send(Request(MessageId::PassThrough, body)));
    EXPECT_EQ(reply.header.status, status::kTooFewDataBytes);
    EXPECT_TRUE(reply.body.empty());
  }
}

}  // namespace

namespace {

TEST_F(ServerCoreTest, PublishesBurstMessagesToTheSessionsThatSubscribed) {
  Open("a");
  Open("b");
  // Nobody listens yet: the device's schedule moves on, but no frame is made.
  EXPECT_TRUE(core.Publish(now).empty());
  EXPECT_EQ(device.rounds, 1);
  // Session b sends the extended command, which BurstingDevice uses to mark b's session as
  // subscribed.
  ASSERT_EQ(Read(Send(PassThrough(ToDevice(wire::kExtendedCommand, {0x02, 0x15, 0, 1})), "b"))
                .header.status,
            status::kSuccess);
  // Each round publishes one message to b only, with a sequence number that starts at 0 and goes
  // up by one per publication.
  for (std::uint16_t round = 0; round < 2; ++round) {
    const std::vector<Publication> published = core.Publish(now);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].key, "b");
    const DecodedMessage message = DecodeMessage(published[0].message);
    ASSERT_EQ(message.error, MessageError::None);
    EXPECT_EQ(message.message.header.type, MessageType::Publish);
    EXPECT_EQ(message.message.header.id, MessageId::PassThrough);
    EXPECT_EQ(message.message.header.sequence, round);
    const wire::DecodedFrame frame = wire::DecodeFrame(message.message.body);
    ASSERT_EQ(frame.error, wire::FrameError::None);
    EXPECT_EQ(frame.frame.kind, wire::FrameKind::Burst);
    // A burst frame has the burst-mode bit set in its first address byte.
    EXPECT_NE(frame.frame.address[0] & wire::kBurstMode, 0);
    EXPECT_EQ(frame.frame.data, (Bytes{0, kStatus, 1, 2}));
  }
  // A subscription ends with its session.
  Send(Request(MessageId::SessionClose, {}), "b");
  // After b closes, nothing is published again.
  EXPECT_TRUE(core.Publish(now).empty());
}

}  // namespace
