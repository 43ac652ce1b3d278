// The client and what a server publishes to its session: burst frames that arrive before a
// response, or while the client only listens, go to the burst listener; the response still
// answers its request, and what is no burst frame is passed over. The server here is a scripted
// peer on loopback, so that the test decides when each publish goes out.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/hartio/hartip/client.h"
#include "tools/hartio/hartip/socket.h"
#include "tools/hartio/links/frame_link.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const wire::LongAddress kDevice = {0x11, 0x53, 0x01, 0x96, 0x51};

// A device's burst of command 3 (its reply data: response code, status, then the values).
wire::Frame Burst(std::uint8_t marker) {
  wire::Frame frame;
  frame.kind = wire::FrameKind::Burst;
  frame.address = kDevice;
  // The burst-mode bit in the address marks the frame as a device's burst.
  frame.address[0] |= wire::kBurstMode;
  frame.command = wire::kReadDynamicVariables;
  // The last byte carries the marker, so each burst is distinct and their order can be checked.
  frame.data = {0, 0, 0x41, 0x40, 0, 0, 75, 0x44, 0x61, 0, marker};
  return frame;
}

// Wraps a frame's bytes as a Publish pass-through with status and sequence 0, as a server sends
// when no request is answered.
Bytes Published(const Bytes& body) {
  return EncodeMessage(MessageType::Publish, MessageId::PassThrough, 0, 0, body);
}

// A HART-IP server as a script: it answers every request (a pass-through with the device's reply
// to command 0), sending first whatever the test has queued to go before the next response, and
// publishes on the test's word.
class ScriptedServer {
 public:
  // Binds to loopback on a port the system picks, listens with a backlog of one for TCP, then
  // starts the serving thread.
  explicit ScriptedServer(Transport transport) : transport_(transport) {
    const int type = transport == Transport::Udp ? SOCK_DGRAM : SOCK_STREAM;
    socket_ = Socket(::socket(AF_INET, type, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(socket_.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (transport == Transport::Tcp) ::listen(socket_.fd(), 1);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedServer() {
    // The serving thread polls every 20 ms, so it sees stop_ soon and the join returns.
    stop_ = true;
    thread_.join();
  }

  ClientOptions Options(std::uint32_t inactivity_ms = 60'000) const {
    ClientOptions options;
    options.transport = transport_;
    options.port = port_;
    options.timeout = milliseconds(2000);
    options.inactivity_ms = inactivity_ms;
    return options;
  }
  // Sent before the next response.
  void BeforeNextResponse(Bytes message) {
    // Queued messages go out, in queue order, just ahead of the next response.
    std::lock_guard lock(mutex_);
    before_response_.push_back(std::move(message));
  }
  void Publish(const Bytes& message) {
    std::lock_guard lock(mutex_);
    // Sending under the mutex keeps a publish from interleaving with a response the serving thread
    // is writing.
    SendToPeer(message);
  }
  int keep_alives() const { return keep_alives_; }

 private:
  void Serve() {
    std::vector<std::uint8_t> stream;
    while (!stop_) {
      // UDP always reads the bound socket; TCP reads the listening socket until a peer is
      // accepted, and the peer after that.
      const int fd = transport_ == Transport::Udp || peer_fd_ < 0 ? socket_.fd() : peer_fd_.load();
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      // On TCP the first readable event is the client's connection. Only one peer is ever
      // accepted, since peer_fd_ is then no longer negative.
      if (transport_ == Transport::Tcp && peer_fd_ < 0) {
        peer_ = Socket(::accept(socket_.fd(), nullptr, nullptr));
        peer_fd_ = peer_.fd();
        continue;
      }
      Bytes buffer(2048);
      sockaddr_storage from{};
      socklen_t length = sizeof from;
      const ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
      // A read error or a TCP peer closing ends the thread.
      if (n <= 0) return;
      std::lock_guard lock(mutex_);
      if (transport_ == Transport::Udp) {
        // UDP remembers the latest sender, so responses and publishes go to it.
        peer_address_ = from;
        peer_length_ = length;
      }
      stream.insert(stream.end(), buffer.begin(), buffer.begin() + n);
      // Bytes gather in the stream; each time the header's byte count fits in what has arrived,
      // one message is decoded, answered and removed. This handles TCP reads that split or join
      // messages.
      while (stream.size() >= kHeaderSize && stream.size() >= ReadHeader(stream)->byte_count) {
        const std::size_t size = ReadHeader(stream)->byte_count;
        Answer(DecodeMessage(std::span(stream).first(size)).message);
        stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size));
      }
    }
  }

  void Answer(const Message& request) {
    // Requests other than pass-through, such as the initiate and keep-alive, are answered with
    // their own body echoed back.
    Bytes body = request.body;
    if (request.header.id == MessageId::KeepAlive) ++keep_alives_;
    if (request.header.id == MessageId::PassThrough) {
      wire::Frame reply = wire::DecodeFrame(request.body).frame;
      // The reply keeps the request's address and command and is marked device-to-master, so it
      // answers that request.
      reply.kind = wire::FrameKind::DeviceToMaster;
      reply.data = {0, 0, 254, 0x11, 0x53, 5, 5, 5, 6, 8, 0, 0x01, 0x96, 0x51};
      body = wire::EncodeFrame(reply);
    }
    // Queued messages are sent before the response and the queue is emptied, so each is sent once.
    for (const Bytes& message : before_response_) SendToPeer(message);
    before_response_.clear();
    SendToPeer(
        EncodeMessage(MessageType::Response, request.header.id, 0, request.header.sequence, body));
  }

  void SendToPeer(const Bytes& message) {
    if (transport_ == Transport::Udp) {
      ::sendto(socket_.fd(), message.data(), message.size(), 0,
               reinterpret_cast<const sockaddr*>(&peer_address_), peer_length_);
    } else {
      ::send(peer_fd_, message.data(), message.size(), MSG_NOSIGNAL);
    }
  }

  Transport transport_;
  Socket socket_;
  Socket peer_;
  // Atomic because the test thread reads it in Publish while the serving thread sets it.
  std::atomic<int> peer_fd_{-1};
  std::uint16_t port_ = 0;
  // Guards before_response_, the UDP peer address, and sending.
  std::mutex mutex_;
  sockaddr_storage peer_address_{};
  socklen_t peer_length_ = 0;
  std::vector<Bytes> before_response_;
  std::atomic<int> keep_alives_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ClientPublishes : public testing::TestWithParam<Transport> {
 protected:
  void Collect(Client& client) {
    // Every burst the client reports is stored, in arrival order.
    client.OnBurst([this](const wire::Frame& burst) { bursts_.push_back(burst); });
  }
  std::vector<wire::Frame> bursts_;
};

TEST_P(ClientPublishes, BurstsBeforeAResponseGoToTheListenerAndTheResponseAnswers) {
  ScriptedServer server(GetParam());
  Client client(server.Options());
  Collect(client);
  server.BeforeNextResponse(Published(wire::EncodeFrame(Burst(1))));
  server.BeforeNextResponse(Published(wire::EncodeFrame(Burst(2))));
  const wire::Frame request = links::LongRequest(kDevice, wire::kReadUniqueIdentifier);
  // The two queued publishes arrive ahead of the response, and the request must still return that
  // response.
  const Message reply =
      client.Request(MessageId::PassThrough, wire::EncodeFrame(request), "command 0");
  EXPECT_EQ(reply.header.type, MessageType::Response);
  EXPECT_TRUE(links::Answers(wire::DecodeFrame(reply.body).frame, request));
  ASSERT_EQ(bursts_.size(), 2u);
  EXPECT_EQ(bursts_[0], Burst(1));
  EXPECT_EQ(bursts_[1], Burst(2));
}

TEST_P(ClientPublishes, ListeningWithoutARequestTakesEveryBurstUntilTheDeadline) {
  ScriptedServer server(GetParam());
  Client client(server.Options());
  Collect(client);
  // At once, and gathered: a read of whatever came every 50 ms.
  for (const milliseconds gather : {milliseconds(0), milliseconds(50)}) {
    bursts_.clear();
    for (std::uint8_t marker = 1; marker <= 3; ++marker) {
      // All three publishes are sent before Listen starts, so they are already waiting.
      server.Publish(Published(wire::EncodeFrame(Burst(marker))));
    }
    const Clock::time_point start = Clock::now();
    client.Listen(start + milliseconds(300), gather);
    // Listen returns no earlier than its deadline, even though all bursts came at once.
    EXPECT_GE(Clock::now() - start, milliseconds(300));
    ASSERT_EQ(bursts_.size(), 3u) << gather.count();
    EXPECT_EQ(bursts_[2], Burst(3));
  }
}

TEST_P(ClientPublishes, WhatIsNoBurstFrameIsPassedOver) {
  ScriptedServer server(GetParam());
  Client client(server.Options());
  Collect(client);
  wire::Frame reply = Burst(1);
  reply.kind = wire::FrameKind::DeviceToMaster;
  const Bytes not_bursts[] = {
      Published(wire::EncodeFrame(reply)),  // a reply frame, not a burst
      Published({0x81, 0x51}),              // cut short
      EncodeMessage(MessageType::Publish, MessageId::KeepAlive, 0, 0, {}),
  };
  for (const Bytes& message : not_bursts) server.BeforeNextResponse(message);
  server.BeforeNextResponse(Published(wire::EncodeFrame(Burst(9))));
  client.Request(MessageId::PassThrough,
                 wire::EncodeFrame(links::LongRequest(kDevice, wire::kReadUniqueIdentifier)),
                 "command 0");
  ASSERT_EQ(bursts_.size(), 1u);
  EXPECT_EQ(bursts_[0], Burst(9));
  // Three are counted as unreadable: the reply frame, the cut-short one, and the keep-alive
  // publish.
  EXPECT_EQ(client.unreadable_publishes(), 3u);
}

TEST_P(ClientPublishes, AListeningSessionIsKeptAlive) {
  ScriptedServer server(GetParam());
  // A 200 ms inactivity time, with 700 ms of listening and no requests, calls for at least three
  // keep-alives; a single session shows it never lapsed.
  Client client(server.Options(200));
  client.Listen(Clock::now() + milliseconds(700));
  EXPECT_GE(server.keep_alives(), 3);
  EXPECT_EQ(client.sessions_opened(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, ClientPublishes,
                         testing::Values(Transport::Udp, Transport::Tcp),
                         [](const testing::TestParamInfo<Transport>& param) {
                           // Names the instances "Udp" and "Tcp" in test output.
                           return param.param == Transport::Udp ? "Udp" : "Tcp";
                         });

}  // namespace
