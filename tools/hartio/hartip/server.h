#pragma once

// The HART-IP server: one UDP socket and one TCP listener on the same port, served by a single
// thread with one poll loop. Every message is handled to the end before the next, so the device
// behind it sees one request at a time, in the order they arrive, from any number of clients.
// The loop sleeps until something arrives or the nearest deadline (a session's inactivity timer,
// the time a TCP connection without a session may stay), and wakes for nothing else.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "tools/hartio/hartip/endpoint.h"
#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/hartip/socket.h"
#include "tools/hartio/wire/poll_clock.h"

namespace hartip {

class DatagramBatch;

inline constexpr std::size_t kDefaultMaxConnections = 32;

struct ServerOptions {
  std::string bind_address = "127.0.0.1";
  std::uint16_t port = kDefaultPort;  // 0: a free port, the same for UDP and TCP
  CoreLimits limits;
  // TCP connections at once, with a session or without.
  std::size_t max_connections = kDefaultMaxConnections;
  // TCP connections at once from one IP address.
  std::size_t max_connections_per_address = DefaultShare(kDefaultMaxConnections);
  // How long a TCP connection may stay without a session before it is closed.
  std::chrono::milliseconds handshake_timeout{10'000};
  std::string pcap_path;  // empty: no capture
  CaptureNotes capture_notes;
};

struct ServerCounters {
  std::size_t answered = 0;
  std::array<std::size_t, kDropReasons> dropped{};  // by Drop
  std::size_t sessions_opened = 0;
  std::size_t sessions_expired = 0;
  std::size_t connections_refused = 0;  // over max_connections or the address's share
  std::size_t connections_cut = 0;      // broken stream framing or a client that would not read
};

class Server {
 public:
  // Binds the UDP socket and the TCP listener. Throws std::runtime_error naming the address and
  // the reason when either cannot be bound, and when the capture file cannot be opened. A capture
  // that fails later is noted and ends; serving goes on.
  Server(wire::FrameResponder& responder, const ServerOptions& options,
         wire::PollClock& clock = wire::SystemPollClock());
  ~Server();

  // The address and port both sockets are bound to.
  const Endpoint& endpoint() const { return endpoint_; }

  // Serves until Stop(); returns at once if Stop() came first.
  void Run();
  // Safe from any thread and from a signal handler.
  void Stop();

  // What Run did; read it once Run has returned.
  const ServerCounters& counters() const { return counters_; }

 private:
  struct Connection {
    Socket socket;
    Endpoint peer;
    Peer id;
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
    ServerCore::Clock::time_point opened;
    bool closing = false;  // close once `out` is sent
    short revents = 0;     // what the last poll reported
  };

  void ServeDatagrams();
  void Accept(ServerCore::Clock::time_point now);
  bool ReadConnection(Connection& connection, ServerCore::Clock::time_point now);
  bool WriteConnection(Connection& connection);
  void Count(const CoreReply& reply);
  void Capture(Transport transport, const Endpoint& from, const Endpoint& to,
               std::span<const std::uint8_t> bytes);
  void CloseExpired(ServerCore::Clock::time_point now);
  std::size_t ConnectionsFrom(const std::string& address) const;
  int WaitMs(ServerCore::Clock::time_point now) const;

  ServerCore core_;
  wire::PollClock& clock_;
  ServerOptions options_;
  Endpoint endpoint_;
  Socket udp_;
  std::unique_ptr<DatagramBatch> datagrams_;  // its buffers, read into on every wake-up
  Socket listener_;
  Socket wake_read_;
  Socket wake_write_;
  std::list<Connection> connections_;
  std::unique_ptr<PcapWriter> capture_;
  std::size_t next_connection_ = 0;
  std::atomic<bool> stopping_{false};
  ServerCounters counters_;
};

}  // namespace hartip
