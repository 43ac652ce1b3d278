#pragma once

// The HART-IP server: one UDP socket and one TCP listener on the same port, served by a single
// thread with one poll loop. With keys it speaks version 2: TLS on TCP connections and DTLS on
// UDP peers, each handshake driven by the same loop. Every message is handled to the end before the
// next, so the device behind it sees one request at a time, in the order they arrive, from any
// number of clients. The loop sleeps until something arrives or the nearest deadline (a session's
// inactivity timer, the time a TCP connection without a session may stay), and wakes for nothing
// else.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/hartio/hartip/audit_file.h"
#include "tools/hartio/hartip/endpoint.h"
#include "tools/hartio/hartip/key_file.h"
#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/hartio/hartip/secure_channel.h"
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
  // How long a TCP connection may stay without a session, and a TLS or DTLS handshake may take,
  // before it is closed.
  std::chrono::milliseconds handshake_timeout{10'000};
  std::string pcap_path;  // empty: no capture
  CaptureNotes capture_notes;
  // The pre-shared keys: with them the server speaks version 2 and secures its sessions.
  std::shared_ptr<const PskKeys> keys;
  bool allow_v1 = false;   // with keys, version-1 sessions in the clear too
  std::string audit_path;  // empty: the audit log is kept in memory only
  // Where the server says what happened to a peer (a failed handshake, a refused session).
  std::function<void(const std::string&)> log;
};

struct ServerCounters {
  std::size_t answered = 0;
  std::array<std::size_t, kDropReasons> dropped{};  // by Drop
  std::size_t sessions_opened = 0;
  std::size_t sessions_expired = 0;
  std::size_t connections_refused = 0;  // over max_connections or the address's share
  std::size_t connections_cut = 0;      // broken stream framing or a client that would not read
  std::size_t handshakes_completed = 0;
  std::size_t handshakes_failed = 0;  // a wrong identity or key, a broken or unfinished handshake
  std::size_t refused_in_clear = 0;   // version-1 sessions refused: keys are needed
  std::size_t published = 0;          // publish messages sent (burst messages, to each session)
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
  // Lines of the audit log's file passed over at start (cut short by a crash).
  std::size_t damaged_audit_lines() const { return audit_file_ ? audit_file_->damaged_lines() : 0; }

 private:
  struct Connection {
    Socket socket;
    Endpoint peer;
    Peer id;
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
    ServerCore::Clock::time_point opened;
    std::unique_ptr<SecureChannel> channel;  // TLS, once the client started it
    bool fresh = true;  // nothing read yet: a TLS handshake may open the stream
    SessionEnd ending = SessionEnd::ConnectionEnded;  // for its session, when it closes
    bool closing = false;                             // close once `out` is sent
    short revents = 0;                                // what the last poll reported
  };
  // A UDP peer that started a DTLS handshake.
  struct DtlsPeer {
    std::unique_ptr<SecureChannel> channel;
    Endpoint peer;
    ServerCore::Clock::time_point opened;
    ServerCore::Clock::time_point last_activity;
  };
  using Clock = ServerCore::Clock;

  void ServeDatagrams();
  void ServeDatagram(const Endpoint& peer, std::span<const std::uint8_t> bytes, bool oversize,
                     std::size_t index);
  void ServeDtls(const std::string& key, std::span<const std::uint8_t> bytes,
                 Clock::time_point now);
  bool StartDtls(const std::string& key, const Endpoint& peer, Clock::time_point now);
  void SendDatagrams(const Endpoint& peer, SecureChannel& channel);
  void Accept(ServerCore::Clock::time_point now);
  bool ReadConnection(Connection& connection, ServerCore::Clock::time_point now);
  bool ServeStream(Connection& connection, ServerCore::Clock::time_point now);
  bool StartTls(Connection& connection);
  bool Secure(Connection& connection, std::span<const std::uint8_t> bytes);
  void Reply(Connection& connection, std::span<const std::uint8_t> message);
  bool WriteConnection(Connection& connection);
  void HandshakeFailed(const std::string& key, const std::string& peer,
                       const SecureChannel& channel, const char* what);
  // A channel that failed: in its handshake, or later (its session is then aborted).
  void ChannelFailed(const std::string& key, const std::string& peer, const SecureChannel& channel,
                     const char* what, bool handshaking);
  void HandshakeDone(const std::string& key, const std::string& peer, const SecureChannel& channel,
                     const char* what);
  void Note(const CoreReply& reply, const std::string& peer);
  void Log(const std::string& line) const;
  void Count(const CoreReply& reply);
  void Capture(Transport transport, const Endpoint& from, const Endpoint& to,
               std::span<const std::uint8_t> bytes);
  void CloseExpired(ServerCore::Clock::time_point now);
  // Sends the burst messages due to the sessions that subscribed to them.
  void PublishDue(ServerCore::Clock::time_point now);
  std::size_t ConnectionsFrom(const std::string& address) const;
  std::size_t PeersFrom(const std::string& address) const;
  int WaitMs(ServerCore::Clock::time_point now) const;

  std::unique_ptr<AuditFile> audit_file_;  // before core_, which reads it at start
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
  std::unique_ptr<SecureContext> tls_;          // with keys
  std::unique_ptr<SecureContext> dtls_;         // with keys
  std::map<std::string, DtlsPeer> dtls_peers_;  // by peer key
  std::unique_ptr<PcapWriter> capture_;
  std::size_t next_connection_ = 0;
  std::atomic<bool> stopping_{false};
  ServerCounters counters_;
};

}  // namespace hartip
