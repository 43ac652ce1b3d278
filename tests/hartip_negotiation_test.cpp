// HART-IP as clients written by others expect it: a session for a client that asks with another
// version, the inactivity timer granted as asked, no timer for a TCP session that asks for none,
// a bare header with an error status for what the server does not serve, and a TCP connection
// that stays open after a refused session initiate.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/hartip_server.h"
#include "support/raw_hartip.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server_core.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Answers nothing: these tests never reach the device.
class NoDevice : public wire::FrameResponder {
 public:
  bool Addressed(const wire::Frame&) override { return false; }
  std::optional<Bytes> Answer(std::uint8_t, std::span<const std::uint8_t>) override { return {}; }
  std::uint8_t DeviceStatus() override { return 0; }
};

Bytes Message(MessageType type, std::uint8_t id, Bytes body = {}, std::uint8_t version = kVersion,
              std::uint16_t sequence = 9) {
  Bytes bytes = EncodeMessage(type, static_cast<MessageId>(id), 0, sequence, body);
  bytes[0] = version;
  return bytes;
}

Bytes Initiate(std::uint32_t inactivity_ms, std::uint8_t version = kVersion) {
  return Message(MessageType::Request, 0, EncodeSessionParameters({kPrimaryHost, inactivity_ms}),
                 version);
}

hartip::Message Read(const CoreReply& reply) {
  const DecodedMessage decoded = DecodeMessage(reply.message);
  EXPECT_EQ(decoded.error, MessageError::None);
  return decoded.message;
}

class Negotiation : public testing::Test {
 protected:
  CoreReply Send(const Bytes& bytes, bool tcp = false) {
    return core.Handle(Peer{tcp ? "tcp#1" : "udp 1", "10.0.0.1", tcp}, bytes, now);
  }

  NoDevice device;
  ServerCore core{device, CoreLimits{.max_sessions = 4,
                                     .max_sessions_per_address = 4,
                                     .min_inactivity = milliseconds(100),
                                     .max_inactivity = milliseconds(600'000)}};
  ServerCore::Clock::time_point now{};
};

TEST_F(Negotiation, TimersWithinTheRangeAreGrantedAsAskedOthersTheNearestLimit) {
  struct Case {
    std::uint32_t asked;
    bool tcp;
    std::uint8_t status;
    std::uint32_t granted;
  };
  for (const Case c :
       {Case{100, false, status::kSuccess, 100}, Case{30'000, false, status::kSuccess, 30'000},
        Case{600'000, true, status::kSuccess, 600'000},
        Case{0, true, status::kSuccess, 0},  // TCP: no timer at all
        Case{0, false, status::kSetToNearestValue, 100},
        Case{50, true, status::kSetToNearestValue, 100},
        Case{3'600'000, false, status::kSetToNearestValue, 600'000}}) {
    const hartip::Message reply = Read(Send(Initiate(c.asked), c.tcp));
    EXPECT_EQ(reply.header.status, c.status) << c.asked << (c.tcp ? " TCP" : " UDP");
    EXPECT_EQ(DecodeSessionParameters(reply.body)->inactivity_ms, c.granted) << c.asked;
  }
}

TEST_F(Negotiation, ATcpSessionWithoutTimerLastsAsLongAsItsConnection) {
  ASSERT_EQ(Read(Send(Initiate(0), true)).header.status, status::kSuccess);
  EXPECT_FALSE(core.NextExpiry());
  now += hours(24 * 30);
  EXPECT_TRUE(core.Expire(now).empty());
  EXPECT_TRUE(core.HasSession("tcp#1"));
  core.Forget("tcp#1");  // the connection closed
  EXPECT_FALSE(core.HasSession("tcp#1"));
}

TEST_F(Negotiation, AnotherVersionGetsTheServersVersionAWarningAndASession) {
  const CoreReply reply = Send(Initiate(60'000, 2));
  const hartip::Message message = Read(reply);
  EXPECT_EQ(message.header.version, kVersion);
  EXPECT_EQ(message.header.type, MessageType::Response);
  EXPECT_EQ(message.header.status, status::kVersionNotSupported);
  EXPECT_EQ(message.header.sequence, 9);
  EXPECT_EQ(DecodeSessionParameters(message.body)->inactivity_ms, 60'000u);
  EXPECT_TRUE(reply.initiate);
  EXPECT_TRUE(core.HasSession("udp 1"));
  // The client goes on in the server's version.
  EXPECT_EQ(Read(Send(Message(MessageType::Request, 2))).header.status, status::kSuccess);
  // A HART request in the other version is told so rather than dropped.
  const hartip::Message other = Read(Send(Message(MessageType::Request, 3, {}, 2)));
  EXPECT_EQ(other.header.version, kVersion);
  EXPECT_EQ(other.header.status, status::kVersionNotSupported);
  EXPECT_TRUE(other.body.empty());
}

TEST_F(Negotiation, AKeepAliveAndACloseInAnotherVersionActAsInTheServersOwn) {
  ASSERT_TRUE(Send(Initiate(60'000, 2)).initiate);
  now += seconds(50);
  const hartip::Message kept = Read(Send(Message(MessageType::Request, 2, {}, 2)));
  EXPECT_EQ(kept.header.version, kVersion);
  EXPECT_EQ(kept.header.status, status::kVersionNotSupported);
  now += seconds(50);  // 100 s after the initiate, 50 s after the keep-alive
  EXPECT_TRUE(core.Expire(now).empty());
  ASSERT_TRUE(core.HasSession("udp 1"));

  const CoreReply closed = Send(Message(MessageType::Request, 1, {}, 2));
  EXPECT_EQ(Read(closed).header.status, status::kVersionNotSupported);
  EXPECT_TRUE(closed.session_ended);
  EXPECT_FALSE(core.HasSession("udp 1"));  // its place is free at once, not at its timer
}

TEST_F(Negotiation, WhatTheServerDoesNotServeGetsAHeaderWithAnErrorStatus) {
  ASSERT_EQ(Read(Send(Initiate(60'000))).header.status, status::kSuccess);
  // Discovery and ids nobody defined: with a session and without.
  for (const std::uint8_t id : {6, 128, 77}) {
    for (const bool with_session : {true, false}) {
      const CoreReply reply = with_session ? Send(Message(MessageType::Request, id, {1, 2, 3}))
                                           : core.Handle(Peer{"udp 2", "10.0.0.2"},
                                                         Message(MessageType::Request, id), now);
      const hartip::Message message = Read(reply);
      EXPECT_EQ(message.header.type, MessageType::Response) << int{id};
      EXPECT_EQ(static_cast<std::uint8_t>(message.header.id), id);
      EXPECT_EQ(message.header.status, status::kNotImplemented) << int{id};
      EXPECT_EQ(message.header.sequence, 9);
      EXPECT_TRUE(message.body.empty());
    }
  }
  EXPECT_FALSE(core.HasSession("udp 2"));
  // A message type nobody defined is answered with a NAK.
  const hartip::Message nak = Read(Send(Message(static_cast<MessageType>(7), 2)));
  EXPECT_EQ(nak.header.type, MessageType::Nak);
  EXPECT_EQ(nak.header.status, status::kNotImplemented);
  // Responses, publish, error and NAK messages are never answered: two peers must not answer
  // each other's answers for ever.
  for (const MessageType type :
       {MessageType::Response, MessageType::Publish, MessageType::Error, MessageType::Nak}) {
    EXPECT_TRUE(Send(Message(type, 2)).message.empty()) << static_cast<int>(type);
    EXPECT_TRUE(Send(Message(type, 77)).message.empty()) << static_cast<int>(type);
  }
  EXPECT_TRUE(core.HasSession("udp 1"));
}

TEST(HartIpServerTcp, ARefusedSessionInitiateLeavesTheConnectionOpenForARetry) {
  hartip::ServerOptions options;
  options.limits.max_sessions = 1;
  testing_support::HartIpServer server(options);
  hartip::Socket holder = testing_support::RawSocket(server.port(), SOCK_STREAM);
  testing_support::SendRaw(holder, testing_support::InitiateMessage(0));
  ASSERT_EQ(
      testing_support::ResponseStatus(testing_support::ReceiveWithin(holder, milliseconds(2000))),
      status::kSuccess);

  hartip::Socket client = testing_support::RawSocket(server.port(), SOCK_STREAM);
  testing_support::SendRaw(client, testing_support::InitiateMessage(60'000));
  EXPECT_EQ(
      testing_support::ResponseStatus(testing_support::ReceiveWithin(client, milliseconds(2000))),
      status::kAllSessionsInUse);
  // The first client goes away; the second tries again on the same connection.
  holder = hartip::Socket();
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(3000);
  int status = -1;
  while (status != status::kSuccess && std::chrono::steady_clock::now() < deadline) {
    testing_support::SendRaw(client, testing_support::InitiateMessage(60'000));
    bool closed = false;
    status = testing_support::ResponseStatus(
        testing_support::ReceiveWithin(client, milliseconds(1000), &closed));
    ASSERT_FALSE(closed);
  }
  EXPECT_EQ(status, status::kSuccess);
}

TEST(HartIpServerTcp, AVersionTwoClientGetsItsSession) {
  testing_support::HartIpServer server;
  hartip::Socket client = testing_support::RawSocket(server.port(), SOCK_STREAM);
  Bytes initiate = testing_support::InitiateMessage(0);
  initiate[0] = 2;
  testing_support::SendRaw(client, initiate);
  const Bytes reply = testing_support::ReceiveWithin(client, milliseconds(2000));
  ASSERT_EQ(testing_support::ResponseStatus(reply), status::kVersionNotSupported);
  EXPECT_EQ(reply[0], kVersion);
  testing_support::SendRaw(client, testing_support::Command0Message(2));
  const DecodedMessage answer =
      DecodeMessage(testing_support::ReceiveWithin(client, milliseconds(2000)));
  ASSERT_EQ(answer.error, MessageError::None);
  EXPECT_EQ(answer.message.header.id, MessageId::PassThrough);
  EXPECT_FALSE(answer.message.body.empty());
}

}  // namespace
