// HART-IP version 2 in the server's protocol, without sockets: who may open a session at a server
// with keys, what a session that waits for its handshake takes, the direct PDU and the audit log.

#include <gtest/gtest.h>

#include <vector>

#include "tools/hartio/hartip/direct_pdu.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/response_codes.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kStatus = 0x10;

// Answers every command with response code 0, its status and the request's data echoed;
// command 6 counts as a write, command 11 stays silent, command 99 answers 60 bytes.
class EchoDevice : public wire::FrameResponder {
 public:
  bool Addressed(const wire::Frame&) override { return true; }
  std::optional<Bytes> Answer(std::uint8_t command, std::span<const std::uint8_t> data) override {
    if (command == 11) return std::nullopt;
    if (command == 6) ++changes;
    Bytes reply = {0, kStatus};
    reply.insert(reply.end(), data.begin(), data.end());
    if (command == 99) reply.resize(62, 0xAB);
    return reply;
  }
  std::uint8_t DeviceStatus() override { return kStatus; }
  std::uint32_t ConfigurationChanges() override { return changes; }
  std::uint32_t changes = 0;
};

Bytes Request(MessageId id, Bytes body, std::uint8_t version = kVersion2) {
  return EncodeMessage(MessageType::Request, id, 0, 3, body, version);
}

Bytes Initiate(std::uint8_t version) {
  return Request(MessageId::SessionInitiate, EncodeSessionParameters({kPrimaryHost, 60'000}),
                 version);
}

Message Read(const CoreReply& reply) {
  const DecodedMessage decoded = DecodeMessage(reply.message);
  EXPECT_EQ(decoded.error, MessageError::None);
  return decoded.message;
}

Endpoint At(std::uint8_t last, std::uint16_t port) {
  Endpoint endpoint;
  endpoint.address = {10, 0, 0, last};
  endpoint.port = port;
  return endpoint;
}

class Version2 : public ::testing::Test {
 protected:
  CoreReply Send(const Peer& peer, const Bytes& message) {
    return core.Handle(peer, message, now += std::chrono::milliseconds(1));
  }

  EchoDevice device;
  std::int64_t wall = 1'765'000'000;
  ServerCore core{device, CoreLimits{}, CoreSecurity{true, false}, [this] { return wall; }};
  ServerCore::Clock::time_point now{};
  const Peer clear_tcp{"tcp#1", "10.0.0.1", true, false, At(1, 40001)};
  const Peer secured_tcp{"tcp#2", "10.0.0.2", true, true, At(2, 40002)};
  const Peer clear_udp{"udp 10.0.0.3:40003", "10.0.0.3", false, false, At(3, 40003)};
  const Peer secured_udp{"udp 10.0.0.3:40003", "10.0.0.3", false, true, At(3, 40003)};
};

TEST_F(Version2, WhoMayOpenASessionAtAServerWithKeys) {
  struct Case {
    const char* what;
    bool allow_v1;
    bool secure;
    std::uint8_t version;
    std::uint8_t status;
    std::uint8_t reply_version;
    bool session;
    bool start_security;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"version 1 in the clear", false, false, 1, status::kAccessRestricted, 1, false, false},
           {"version 1 in the clear, allowed", true, false, 1, status::kSuccess, 1, true, false},
           {"version 2 in the clear: TLS follows", false, false, 2, status::kSuccess, 2, true,
            true},
           {"version 2 through TLS", false, true, 2, status::kSuccess, 2, true, false},
           {"version 3 through TLS", false, true, 3, status::kVersionNotSupported, 2, true, false},
       }) {
    ServerCore server(device, CoreLimits{}, CoreSecurity{true, c.allow_v1});
    const Peer peer{"tcp#9", "10.0.0.9", true, c.secure, At(9, 1)};
    const CoreReply reply = server.Handle(peer, Initiate(c.version), now);
    const Message message = Read(reply);
    EXPECT_EQ(message.header.status, c.status) << c.what;
    EXPECT_EQ(message.header.version, c.reply_version) << c.what;
    EXPECT_EQ(server.HasSession("tcp#9"), c.session) << c.what;
    EXPECT_EQ(reply.start_security, c.start_security) << c.what;
    EXPECT_EQ(reply.refused_in_clear, c.status == status::kAccessRestricted) << c.what;
  }
}

TEST_F(Version2, ASessionWaitingForItsHandshakeTakesNothingInTheClear) {
  ASSERT_TRUE(Send(clear_tcp, Initiate(2)).start_security);
  const Bytes keep_alive = Request(MessageId::KeepAlive, {});
  const CoreReply clear = Send(clear_tcp, keep_alive);
  EXPECT_TRUE(clear.message.empty());
  EXPECT_EQ(clear.drop, Drop::InTheClear);
  EXPECT_TRUE(clear.cut);  // a TCP client that skips its handshake is cut

  ASSERT_TRUE(Send(clear_udp, Initiate(2)).start_security);
  EXPECT_TRUE(core.AwaitsSecurity(clear_udp.key));
  core.Secured(clear_udp.key);
  EXPECT_FALSE(core.AwaitsSecurity(clear_udp.key));
  EXPECT_EQ(Read(Send(secured_udp, keep_alive)).header.status, status::kSuccess);
  // Over UDP anyone may send from the peer's address: in the clear, nothing is taken, and the
  // session is not ended for it.
  const CoreReply forged = Send(clear_udp, keep_alive);
  EXPECT_EQ(forged.drop, Drop::InTheClear);
  EXPECT_FALSE(forged.cut);
  EXPECT_TRUE(core.HasSession(clear_udp.key));
}

TEST_F(Version2, ADirectPduRunsItsCommandsAsTheFramedOnesDo) {
  ASSERT_EQ(Read(Send(secured_tcp, Initiate(2))).header.status, status::kSuccess);
  const DirectPdu asked{0, 0, {{0, {}}, {6, {4}}, {300, {}}, {11, {1}}, {3, {7, 8}}}};
  const Message reply =
      Read(Send(secured_tcp, Request(MessageId::DirectPdu, EncodeDirectPdu(asked))));
  EXPECT_EQ(reply.header.id, MessageId::DirectPdu);
  EXPECT_EQ(reply.header.version, kVersion2);
  const std::optional<DirectPdu> answer = DecodeDirectPdu(reply.body);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->device_status, kStatus);
  // The response code leads each command's data; command 11 left unanswered has no entry, and
  // a 16-bit command this device does not have is not implemented.
  const std::vector<DirectCommand> expected = {
      {0, {0}}, {6, {0, 4}}, {300, {wire::kCommandNotImplemented}}, {3, {0, 7, 8}}};
  EXPECT_EQ(answer->commands.size(), expected.size());
  for (std::size_t i = 0; i < std::min(expected.size(), answer->commands.size()); ++i) {
    EXPECT_EQ(answer->commands[i].number, expected[i].number) << i;
    EXPECT_EQ(answer->commands[i].data, expected[i].data) << i;
  }
  // Damaged: a byte count past the end.
  EXPECT_EQ(
      Read(Send(secured_tcp, Request(MessageId::DirectPdu, {0, 0, 0, 3, 5, 1}))).header.status,
      status::kTooFewDataBytes);
  EXPECT_EQ(Read(Send(secured_tcp, Request(MessageId::DirectPdu, {0}))).header.status,
            status::kTooFewDataBytes);
}

TEST_F(Version2, ADirectPduThatOverflowsItsMessageIsCutWithTheWarning) {
  ASSERT_EQ(Read(Send(secured_tcp, Initiate(2))).header.status, status::kSuccess);
  DirectPdu asked;
  for (int i = 0; i < 20; ++i) asked.commands.push_back({99, {}});  // 61 bytes of reply each
  const Message reply =
      Read(Send(secured_tcp, Request(MessageId::DirectPdu, EncodeDirectPdu(asked))));
  EXPECT_LE(reply.header.byte_count, kMaxMessageSize);
  const std::optional<DirectPdu> answer = DecodeDirectPdu(reply.body);
  ASSERT_TRUE(answer.has_value());
  ASSERT_LT(answer->commands.size(), asked.commands.size());
  EXPECT_EQ(answer->commands.back().data.front(), wire::kResponseTruncated);
  EXPECT_EQ(answer->commands.front().data.front(), 0);
}

// Reads a big-endian number of `bytes` bytes at `at`.
std::uint64_t Number(const Bytes& body, std::size_t at, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | body[at + i];
  return value;
}

TEST_F(Version2, TheAuditLogRecordsEachSession) {
  // One session that wrote and closed, one that timed out; the reader's own is still open.
  ASSERT_EQ(Read(Send(secured_tcp, Initiate(2))).header.status, status::kSuccess);
  const DirectPdu write{0, 0, {{6, {1}}}};
  Send(secured_tcp, Request(MessageId::DirectPdu, EncodeDirectPdu(write)));
  wall += 30;
  Send(secured_tcp, Request(MessageId::SessionClose, {}));
  ServerCore::Clock::time_point start = now;
  Send(clear_udp, Initiate(2));
  core.Secured(clear_udp.key);
  core.Expire(start + std::chrono::minutes(2));
  ASSERT_FALSE(core.HasSession(clear_udp.key));
  ASSERT_EQ(Read(Send(secured_tcp, Initiate(2))).header.status, status::kSuccess);

  const Message reply = Read(Send(secured_tcp, Request(MessageId::ReadAuditLog, {0, 10})));
  const Bytes& body = reply.body;
  // Fewer records than asked: the warning.
  EXPECT_EQ(reply.header.status, status::kSetToNearestValue);
  ASSERT_EQ(body.size(), kAuditSummarySize + 3 * kAuditRecordSize);
  EXPECT_EQ(body[0], 0);
  EXPECT_EQ(body[1], 3);
  EXPECT_EQ(Number(body, 2, 8), 1'765'000'000u);  // the server's start
  EXPECT_EQ(Number(body, 20, 2), kAuditRecordSize);
  const auto record = [&](std::size_t i) { return kAuditSummarySize + i * kAuditRecordSize; };
  // The first: client 10.0.0.2:40002, 30 s long, writes occurred, one request and its answer.
  EXPECT_EQ(Number(body, record(0), 4), 0x0A000002u);
  EXPECT_EQ(Number(body, record(0) + 20, 2), 40002u);
  EXPECT_EQ(Number(body, record(0) + 32, 8) - Number(body, record(0) + 24, 8), 30u);
  EXPECT_EQ(Number(body, record(0) + 40, 2), session_status::kWritesOccurred);
  EXPECT_EQ(Number(body, record(0) + 42, 2), 0u);  // configuration changes at its start ...
  EXPECT_EQ(Number(body, record(0) + 44, 2), 1u);  // ... and at its end
  EXPECT_EQ(Number(body, record(0) + 50, 4), 1u);  // requests
  EXPECT_EQ(Number(body, record(0) + 54, 4), 1u);  // responses
  EXPECT_EQ(Number(body, record(1) + 40, 2), session_status::kTimedOut);
  // The open session's end is not known yet.
  EXPECT_EQ(Number(body, record(2) + 32, 8), 0xFFFFFFFFFFFFFFFFu);

  // Past the last record: the last one, with the warning.
  const Message past = Read(Send(secured_tcp, Request(MessageId::ReadAuditLog, {9, 1})));
  EXPECT_EQ(past.header.status, status::kSetToNearestValue);
  EXPECT_EQ(past.body[0], 2);
  EXPECT_EQ(past.body[1], 1);
  EXPECT_EQ(Read(Send(secured_tcp, Request(MessageId::ReadAuditLog, {0}))).header.status,
            status::kTooFewDataBytes);
}

TEST_F(Version2, ASessionInTheClearIsMarkedInsecure) {
  ServerCore open_server(device, CoreLimits{}, CoreSecurity{true, true});
  open_server.Handle(clear_tcp, Initiate(1), now);
  open_server.Forget(clear_tcp.key, SessionEnd::HandshakeFailed);
  ASSERT_EQ(open_server.audit_log().records().size(), 1u);
  const SessionRecord& record = open_server.audit_log().records().front();
  EXPECT_EQ(record.status, session_status::kInsecure | session_status::kAborted |
                               session_status::kBadSessionInitialization);
  EXPECT_EQ(record.ending, "handshake failed");
}

}  // namespace
