// The HART-IP server and the host's link over loopback: both transports, several clients at
// once, the inactivity timer, malformed traffic, and the link's errors when nothing answers.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/hartip_server.h"
#include "support/raw_hartip.h"
#include "tests/support/hartip_link.h"
#include "tools/hartio/hartip/socket.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
using testing_support::HartIpServer;
using testing_support::RawSocket;
using testing_support::ReceiveWithin;
using testing_support::SendRaw;

// Command 174 for parameter 1646 (HMIACCESSCODE) at sub-index 1.
const Bytes kReadAccessCode = {0x06, 0x6E, 0x01};

// Builds client options aimed at the test server's port over the given transport, with a 2000 ms
// reply timeout; every other field keeps its default.
ClientOptions To(const HartIpServer& server, Transport transport) {
  ClientOptions options;
  options.transport = transport;
  options.port = server.port();
  options.timeout = milliseconds(2000);
  return options;
}

Bytes Initiate(std::uint32_t inactivity_ms) {
  return testing_support::InitiateMessage(inactivity_ms);
}

Bytes Command0(std::uint16_t sequence) {
  return testing_support::Command0Message(sequence);
}

// Each TEST_P of this fixture runs once per transport listed in the instantiation below, so every
// test covers both UDP and TCP.
class HartIpOverLoopback : public testing::TestWithParam<Transport> {};

TEST_P(HartIpOverLoopback, HostIdentifiesTheDeviceAndReadsThroughLongFrames) {
  HartIpServer server;
  HartIpLink link(To(server, GetParam()));
  // The link's address is the server device's long address with the primary-master bit set in its
  // first byte, as a host's frame carries it.
  wire::LongAddress expected = server.address();
  expected[0] |= wire::kPrimaryMaster;
  EXPECT_EQ(link.address(), expected);
  const auto tag = link.Answer(13, {});
  ASSERT_TRUE(tag);
  // 2 + 6 + 12 + 3 = 23 bytes of reply data.
  EXPECT_EQ(tag->size(), 2u + 6 + 12 + 3);  // status, tag, descriptor, date
  // The first reply byte is the response code, and 0 means success; the not-implemented case below
  // shows the same layout.
  EXPECT_EQ((*tag)[0], 0);
  const auto code = link.Answer(174, kReadAccessCode);
  ASSERT_TRUE(code);
  EXPECT_EQ((*code)[0], 0);
  // After the two status bytes, the reply echoes the three request bytes: parameter and sub-index.
  EXPECT_EQ(Bytes(code->begin() + 2, code->begin() + 5), kReadAccessCode);
  // A command the device does not have: the protocol's "command not implemented".
  EXPECT_EQ(link.Answer(99, {}), (Bytes{wire::kCommandNotImplemented, 0}));
}

// Four threads each open their own link and run 15 rounds, alternating command 0 in even rounds
// with command 174 in odd rounds.
TEST_P(HartIpOverLoopback, SeveralClientsAtOnceAreAllServed) {
  HartIpServer server;
  constexpr int kClients = 4;
  constexpr int kRounds = 15;
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&] {
      try {
        HartIpLink link(To(server, GetParam()));
        for (int round = 0; round < kRounds; ++round) {
          const auto reply =
              link.Answer(round % 2 == 0 ? 0 : 174, round % 2 == 0 ? Bytes{} : kReadAccessCode);
          // A round counts only when a reply came and its response code is 0; the counter is
          // atomic because all four threads add to it.
          if (reply && (*reply)[0] == 0) ++answered;
        }
      } catch (const wire::LinkError& error) {
        // ADD_FAILURE records the link's error from inside the worker thread without ending it, so
        // the other clients still run and the join below still happens.
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (std::thread& client : clients) client.join();
  server.Stop();
  // 4 clients × 15 rounds = 60 successful replies.
  EXPECT_EQ(answered.load(), kClients * kRounds);
  // One session per link: the clients keep their sessions for all their rounds, so exactly 4 are
  // opened.
  EXPECT_EQ(server.counters().sessions_opened, static_cast<std::size_t>(kClients));
}

INSTANTIATE_TEST_SUITE_P(Transports, HartIpOverLoopback,
                         testing::Values(Transport::Udp, Transport::Tcp));

TEST(HartIpServer, SessionsThatStayIdleEnd) {
  HartIpServer server;
  // UDP: a pass-through after the timer ran out finds no session and gets no answer.
  Socket udp = RawSocket(server.port(), SOCK_DGRAM);
  // The initiate asks for a 150 ms inactivity time.
  SendRaw(udp, Initiate(150));
  // The initiate must be answered before any pass-through, or the command would find no session.
  ASSERT_FALSE(ReceiveWithin(udp, milliseconds(2000)).empty());
  SendRaw(udp, Command0(2));
  ASSERT_FALSE(ReceiveWithin(udp, milliseconds(2000)).empty());
  // The wait of 400 ms is well past the 150 ms timer, so the session is gone before command 0 is
  // sent again.
  std::this_thread::sleep_for(milliseconds(400));
  SendRaw(udp, Command0(3));
  EXPECT_TRUE(ReceiveWithin(udp, milliseconds(300)).empty());
  // TCP: the server closes the connection.
  Socket tcp = RawSocket(server.port(), SOCK_STREAM);
  SendRaw(tcp, Initiate(150));
  ASSERT_FALSE(ReceiveWithin(tcp, milliseconds(2000)).empty());
  // ReceiveWithin sets closed when the peer ends the stream. Nothing is sent after the initiate,
  // so the 150 ms timer ends the connection well inside the 2000 ms wait.
  bool closed = false;
  ReceiveWithin(tcp, milliseconds(2000), &closed);
  EXPECT_TRUE(closed);
  server.Stop();
  // One expired session per transport.
  EXPECT_EQ(server.counters().sessions_expired, 2u);
}

TEST(HartIpServer, ClientKeepsItsSessionAcrossIdleTimes) {
  HartIpServer server;
  for (Transport transport : {Transport::Udp, Transport::Tcp}) {
    ClientOptions options = To(server, transport);
    options.inactivity_ms = 150;
    // The link asks for 150 ms of inactivity, then the test sleeps 400 ms, so each session expires
    // before the first command.
    HartIpLink link(options);
    std::this_thread::sleep_for(milliseconds(400));
    // The session ran out meanwhile; the link opens a new one before it sends.
    const auto reply = link.Answer(0, {});
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[0], 0);
  }
}

TEST(HartIpServer, MalformedTrafficNeitherStopsNorBlocksIt) {
  ServerOptions options;
  // This bounds how long a TCP connection may wait without a complete session initiate; the
  // half-message case below depends on it.
  options.handshake_timeout = milliseconds(200);
  HartIpServer server(options);
  Socket udp = RawSocket(server.port(), SOCK_DGRAM);
  // 4000 bytes of the same value.
  Bytes huge(4000, 0x01);
  for (const Bytes& datagram :
       {Bytes{}, Bytes{0x01}, Bytes{1, 0, 3, 0, 0, 1, 0, 200}, Bytes{1, 0, 3, 0, 0, 1, 0xFF, 0xFF},
        huge, Command0(1) /* no session yet */}) {
    SendRaw(udp, datagram);
  }
  // No datagram in the list draws any reply within 300 ms.
  EXPECT_TRUE(ReceiveWithin(udp, milliseconds(300)).empty());

  // A byte count no message can have ends the stream.
  Socket garbage = RawSocket(server.port(), SOCK_STREAM);
  SendRaw(garbage, Bytes{1, 0, 0, 0, 0, 1, 0, 3});
  bool closed = false;
  ReceiveWithin(garbage, milliseconds(2000), &closed);
  EXPECT_TRUE(closed);
  // Half a message, then nothing: the connection is closed once the handshake time is over.
  Socket half = RawSocket(server.port(), SOCK_STREAM);
  SendRaw(half, Bytes{1, 0, 0, 0, 0, 1});
  closed = false;
  ReceiveWithin(half, milliseconds(2000), &closed);
  EXPECT_TRUE(closed);
  // A stream that does not open with a session initiate is closed.
  Socket stranger = RawSocket(server.port(), SOCK_STREAM);
  SendRaw(stranger, Command0(1));
  closed = false;
  ReceiveWithin(stranger, milliseconds(2000), &closed);
  EXPECT_TRUE(closed);

  // After all the bad traffic, an ordinary TCP client still gets an answer, which shows the server
  // neither stopped nor blocked.
  HartIpLink link(To(server, Transport::Tcp));
  EXPECT_TRUE(link.Answer(0, {}));
  server.Stop();
  EXPECT_GE(server.counters().dropped[static_cast<std::size_t>(Drop::Malformed)], 5u);
  EXPECT_EQ(server.counters().connections_cut, 1u);
}

// Datagrams are read and answered a batch at a time; bursts from two clients, interleaved and
// longer than a batch, each get every reply, sent to the client that asked.
TEST(HartIpServer, BurstsOfDatagramsAreAnsweredToTheirSenders) {
  HartIpServer server;
  std::vector<Socket> clients;
  for (int i = 0; i < 2; ++i) {
    clients.push_back(RawSocket(server.port(), SOCK_DGRAM));
    // A 60000 ms inactivity time keeps both sessions open for the whole burst.
    SendRaw(clients.back(), Initiate(60000));
    ASSERT_FALSE(ReceiveWithin(clients.back(), milliseconds(2000)).empty());
  }
  constexpr std::uint16_t kBurst = 50;
  // The sends interleave: client 0 sends sequences 1..50, and client 1 sends 1001..1050, one of
  // each per step.
  for (std::uint16_t sequence = 1; sequence <= kBurst; ++sequence) {
    SendRaw(clients[0], Command0(sequence));
    SendRaw(clients[1], Command0(static_cast<std::uint16_t>(1000 + sequence)));
  }
  for (std::size_t i = 0; i < clients.size(); ++i) {
    std::vector<std::uint16_t> sequences;
    // Replies are drained until 1000 ms pass with none arriving.
    for (Bytes reply; !(reply = ReceiveWithin(clients[i], milliseconds(1000))).empty();) {
      ASSERT_GE(reply.size(), 6u);
      // The reply's sequence number is read big-endian from header bytes 4 and 5; for example,
      // 0x03 0xE9 gives 1001.
      sequences.push_back(static_cast<std::uint16_t>(reply[4] << 8 | reply[5]));
    }
    std::vector<std::uint16_t> expected;
    for (std::uint16_t sequence = 1; sequence <= kBurst; ++sequence) {
      // The expected order is exactly the send order, 1..50 for client 0 and 1001..1050 for client
      // 1, so each reply must reach its own sender and keep its order.
      expected.push_back(static_cast<std::uint16_t>(i * 1000 + sequence));
    }
    EXPECT_EQ(sequences, expected) << "client " << i;
  }
}

TEST(HartIpServer, RefusesSessionsPastItsLimit) {
  ServerOptions options;
  options.limits.max_sessions = 1;
  HartIpServer server(options);
  // The UDP link holds the only session the server allows, so the TCP link's initiate is refused
  // while it lives.
  HartIpLink first(To(server, Transport::Udp));
  try {
    HartIpLink second(To(server, Transport::Tcp));
    FAIL() << "a second session was granted";
  } catch (const wire::LinkError& error) {
    EXPECT_NE(std::string(error.what()).find("all sessions in use (status 15)"), std::string::npos)
        << error.what();
  }
}

// A port on loopback that nothing serves, and a UDP socket there that never answers.
struct Silence {
  // Binding to port 0 on loopback lets the system pick a free port, and getsockname reads it back.
  // The socket is bound but never read, so datagrams sent to it get no reply.
  Silence() : socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  Socket socket;
  std::uint16_t port = 0;
};

// Returns the text of the LinkError thrown while the link is being set up, or "(no error)" if
// setup succeeds; a link that is built is destroyed at once.
std::string LinkFailure(const ClientOptions& options) {
  try {
    HartIpLink link(options);
  } catch (const wire::LinkError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(HartIpLink, SaysWhyItGotNoAnswer) {
  Silence silence;
  ClientOptions options;
  options.port = silence.port;
  options.timeout = milliseconds(100);
  // Two retries make three tries in all, as the expected message says, each with a 100 ms wait.
  options.retries = 2;
  EXPECT_EQ(LinkFailure(options), "no answer from 127.0.0.1:" + std::to_string(silence.port) +
                                      " (UDP) to the session initiate after 3 tries of 100 ms");

  // With the socket closed, the port has no listener: the UDP link reports a refusal, and a TCP
  // connect fails.
  silence.socket.Close();  // now nothing is there
  EXPECT_NE(LinkFailure(options).find("refused the connection"), std::string::npos);
  options.transport = Transport::Tcp;
  EXPECT_NE(LinkFailure(options).find("cannot connect to 127.0.0.1:"), std::string::npos);
}

TEST(HartIpLink, ReadsDeviceUrls) {
  // A URL with only a host takes the default port and UDP.
  const ClientOptions plain = ParseDeviceUrl("hartip://localhost");
  EXPECT_EQ(plain.host, "localhost");
  EXPECT_EQ(plain.port, kDefaultPort);
  EXPECT_EQ(plain.transport, Transport::Udp);
  const ClientOptions full =
      ParseDeviceUrl("hartip://[::1]:6000?transport=tcp&timeout=250&retries=0&poll=3");
  EXPECT_EQ(full.host, "::1");
  EXPECT_EQ(full.port, 6000);
  EXPECT_EQ(full.transport, Transport::Tcp);
  EXPECT_EQ(full.timeout, milliseconds(250));
  EXPECT_EQ(full.retries, 0);
  EXPECT_EQ(full.polling_address, 3);
  // The URLs below are rejected: a wrong scheme, an empty host, ports 0 and 70000, a non-numeric
  // port, an unclosed bracket, an unknown transport, a zero timeout, 11 retries, and an unknown
  // key.
  for (const char* bad :
       {"http://host", "hartip://", "hartip://host:0", "hartip://host:70000", "hartip://host:x",
        "hartip://[::1", "hartip://host?transport=sctp", "hartip://host?timeout=0",
        "hartip://host?retries=11", "hartip://host?colour=red"}) {
    EXPECT_THROW(ParseDeviceUrl(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
