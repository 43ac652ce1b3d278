/*
 * Runs the HART-IP server's sockets on one thread, passing every message to the ServerCore, which
 * holds the sessions. The constructor binds UDP and then TCP on one port, opens the wake-up pipe
 * and sets up the capture, the audit file and, with keys, the TLS and DTLS contexts. Run rebuilds
 * its poll set on each turn, then ends expired timers, serves datagrams, publishes bursts, reads
 * and writes each connection and accepts new ones, in that order. Connections and DTLS peers carry
 * the same keys as the core's sessions, so CloseExpired can drop the transport state of a session
 * the core has ended.
 */
#include "tools/hartio/hartip/server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <stdexcept>

#include "tools/hartio/hartip/datagram_batch.h"

namespace hartip {
namespace {

// Opens a non-blocking socket of the endpoint's family and binds it, throwing std::runtime_error
// with the reason when a step fails; only the TCP listener gets SO_REUSEADDR.
Socket BoundSocket(const Endpoint& endpoint, int type) {
  Socket socket(::socket(endpoint.v6 ? AF_INET6 : AF_INET, type | SOCK_CLOEXEC, 0));
  if (!socket) throw std::runtime_error("cannot open a socket: " + LastError());
  if (type == SOCK_STREAM) {
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  sockaddr_storage address{};
  const unsigned length = endpoint.ToSockaddr(address);
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    throw std::runtime_error("cannot bind " + std::string(type == SOCK_STREAM ? "TCP" : "UDP") +
                             " " + endpoint.ToString() + ": " + LastError());
  }
  if (!MakeNonBlocking(socket.fd())) {
    throw std::runtime_error("cannot make a socket non-blocking: " + LastError());
  }
  return socket;
}

// Asks the kernel what the socket is bound to, so that a bind to port 0 shows the port it got; an
// address that cannot be read yields a default Endpoint.
Endpoint LocalEndpoint(const Socket& socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &length);
  return FromSockaddr(reinterpret_cast<const sockaddr*>(&address), length).value_or(Endpoint{});
}

std::unique_ptr<AuditFile> OpenAuditFile(const std::string& path) {
  return path.empty() ? nullptr : std::make_unique<AuditFile>(path);
}

// The records an earlier run left in the audit file; without a file the core starts with none.
std::vector<SessionRecord> Earlier(const std::unique_ptr<AuditFile>& file) {
  return file ? file->Load() : std::vector<SessionRecord>{};
}

}  // namespace

// audit_file_ is declared before core_, so it is already open when Earlier reads it in this
// initializer list.
Server::Server(wire::FrameResponder& responder, const ServerOptions& options,
               wire::PollClock& clock)
    : audit_file_(OpenAuditFile(options.audit_path)),
      core_(responder, options.limits, CoreSecurity{options.keys != nullptr, options.allow_v1}, {},
            Earlier(audit_file_)),
      clock_(clock),
      options_(options),
      datagrams_(std::make_unique<DatagramBatch>()) {
  // Only the first address the name resolves to is served.
  const std::vector<Endpoint> candidates = Resolve(options.bind_address, options.port);
  endpoint_ = candidates.front();
  // With port 0 the UDP socket picks a free port and the listener takes the same number; another
  // program may hold it for TCP, so a few ports are tried.
  constexpr int kTries = 8;
  // Each try binds UDP afresh and asks the TCP listener for UDP's port. With port 0: UDP gets,
  // say, 40001; if TCP cannot bind 40001, another try follows, up to kTries in all. With a fixed
  // port the first failure is thrown.
  for (int attempt = 1;; ++attempt) {
    udp_ = BoundSocket(endpoint_, SOCK_DGRAM);
    const Endpoint bound = LocalEndpoint(udp_);
    try {
      Endpoint tcp = endpoint_;
      tcp.port = bound.port;
      listener_ = BoundSocket(tcp, SOCK_STREAM);
      // endpoint_ takes the port only once both sockets hold it.
      endpoint_.port = bound.port;
      break;
    } catch (const std::runtime_error&) {
      if (options.port != 0 || attempt == kTries) throw;
    }
  }
  if (::listen(listener_.fd(), SOMAXCONN) != 0) {
    throw std::runtime_error("cannot listen on TCP " + endpoint_.ToString() + ": " + LastError());
  }
  // The pipe wakes poll from Stop; it is non-blocking, so Stop's write never waits on a full pipe.
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot open a pipe: " + LastError());
  }
  wake_read_ = Socket(pipe_fds[0]);
  wake_write_ = Socket(pipe_fds[1]);
  if (!options.pcap_path.empty()) {
    capture_ = std::make_unique<PcapWriter>(options.pcap_path, options.capture_notes);
  }
  // Set only after the retries above, so session records carry the port that was actually bound.
  core_.SetServerPort(endpoint_.port);
  if (audit_file_) {
    // Called for each record the audit log adds; a record that cannot be written is only logged,
    // and serving goes on.
    core_.audit_log().SetSink([this](const SessionRecord& record) {
      if (!audit_file_->Append(record))
        Log("cannot append to the audit log " + audit_file_->path());
    });
  }
  // Without keys tls_ and dtls_ stay null, and the server speaks version 1 only.
  if (options.keys) {
    tls_ = SecureContext::Server(SecureTransport::Tls, options.keys);
    dtls_ = SecureContext::Server(SecureTransport::Dtls, options.keys);
  }
}

Server::~Server() = default;

// The flag is set before the write, so a loop woken by the byte, or checking after any poll, finds
// it set.
void Server::Stop() {
  stopping_.store(true);
  const char byte = 1;
  // Nothing to do when the pipe is full: a wake-up is already waiting.
  [[maybe_unused]] const ssize_t written = ::write(wake_write_.fd(), &byte, 1);
}

// dropped is indexed by the Drop value, so each reason has its own count.
void Server::Count(const CoreReply& reply) {
  if (reply.drop == Drop::None) {
    ++counters_.answered;
  } else {
    ++counters_.dropped[static_cast<std::size_t>(reply.drop)];
  }
}

void Server::Capture(Transport transport, const Endpoint& from, const Endpoint& to,
                     std::span<const std::uint8_t> bytes) {
  if (capture_) capture_->Record(transport, from, to, bytes);
}

// Takes connections until accept4 fails, i.e. none is left pending on the non-blocking listener.
void Server::Accept(Clock::time_point now) {
  for (;;) {
    sockaddr_storage from{};
    socklen_t from_length = sizeof from;
    Socket socket(::accept4(listener_.fd(), reinterpret_cast<sockaddr*>(&from), &from_length,
                            SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket) return;
    const std::optional<Endpoint> peer =
        FromSockaddr(reinterpret_cast<const sockaddr*>(&from), from_length);
    // Refused by closing it at once; each address has its share, so that one host alone cannot
    // take every connection from the others.
    if (!peer || connections_.size() >= options_.max_connections ||
        ConnectionsFrom(peer->Host()) >= options_.max_connections_per_address) {
      ++counters_.connections_refused;
      continue;
    }
    Connection connection;
    connection.socket = std::move(socket);
    connection.peer = *peer;
    // The number counts up with each accepted connection, so two connections from one address and
    // port still get names of their own.
    connection.id = {"tcp#" + std::to_string(++next_connection_) + " " + peer->ToString(),
                     peer->Host(), true, false, *peer};
    // Starts the handshake_timeout clock that CloseExpired and WaitMs read.
    connection.opened = now;
    connections_.push_back(std::move(connection));
  }
}

void Server::Log(const std::string& line) const {
  if (options_.log) options_.log(line);
}

void Server::Note(const CoreReply& reply, const std::string& peer) {
  if (reply.refused_in_clear) {
    ++counters_.refused_in_clear;
    Log("refused a version-1 session from " + peer +
        ": this server takes secured sessions only (--allow-v1 lets them in)");
  }
}

void Server::HandshakeFailed(const std::string& key, const std::string& peer,
                             const SecureChannel& channel, const char* what) {
  ++counters_.handshakes_failed;
  Log(std::string(what) + " handshake with " + peer + " failed: " + channel.failure());
  core_.Forget(key, SessionEnd::HandshakeFailed);
}

// After the handshake a failed channel aborts its session; during it, the failure counts as a
// failed handshake.
void Server::ChannelFailed(const std::string& key, const std::string& peer,
                           const SecureChannel& channel, const char* what, bool handshaking) {
  if (handshaking) return HandshakeFailed(key, peer, channel, what);
  Log(std::string(what) + " with " + peer + " failed: " + channel.failure());
  core_.Forget(key, SessionEnd::Aborted);
}

// core_.Secured turns a session that awaited security into a secured one; it changes nothing when
// no session awaits.
void Server::HandshakeDone(const std::string& key, const std::string& peer,
                           const SecureChannel& channel, const char* what) {
  ++counters_.handshakes_completed;
  Log(std::string(what) + " session with " + peer + ", identity '" + channel.identity() + "', " +
      channel.cipher());
  core_.Secured(key);
}

// Sessions end in the core first; then every connection and DTLS peer whose session is among the
// ended ones is dropped.
void Server::CloseExpired(Clock::time_point now) {
  const std::vector<std::string> expired = core_.Expire(now);
  counters_.sessions_expired += expired.size();
  const auto gone = [&](const std::string& key) {
    return std::find(expired.begin(), expired.end(), key) != expired.end();
  };
  for (auto it = connections_.begin(); it != connections_.end();) {
    // A connection without a session, or one whose session waits for its handshake, has the
    // handshake's time to go on.
    const bool pending = !core_.HasSession(it->id.key) || core_.AwaitsSecurity(it->id.key) ||
                         (it->channel && it->channel->state() == SecureChannel::State::Handshaking);
    // A connection with an open session and no handshake under way is never late. Example: with 10
    // s of handshake_timeout, a connection opened at 0 s that has sent nothing is erased at 10 s,
    // counted as a failed handshake only if it began TLS.
    const bool late = pending && now - it->opened >= options_.handshake_timeout;
    if (late && (core_.AwaitsSecurity(it->id.key) || it->channel)) {
      ++counters_.handshakes_failed;
      Log("TLS handshake with " + it->peer.ToString() + " did not finish in time");
      core_.Forget(it->id.key, SessionEnd::HandshakeFailed);
    }
    it = gone(it->id.key) || late ? connections_.erase(it) : std::next(it);
  }
  // DTLS peers: a handshake past its time fails and ends its session; a peer without a session is
  // dropped once it has been quiet for handshake_timeout.
  for (auto it = dtls_peers_.begin(); it != dtls_peers_.end();) {
    DtlsPeer& peer = it->second;
    const bool handshaking = peer.channel->state() == SecureChannel::State::Handshaking;
    if (handshaking && now - peer.opened >= options_.handshake_timeout) {
      ++counters_.handshakes_failed;
      Log("DTLS handshake with " + peer.peer.ToString() + " did not finish in time");
      core_.Forget(it->first, SessionEnd::HandshakeFailed);
      it = dtls_peers_.erase(it);
      continue;
    }
    const bool idle =
        !core_.HasSession(it->first) && now - peer.last_activity >= options_.handshake_timeout;
    if (gone(it->first) || idle) {
      it = dtls_peers_.erase(it);
      continue;
    }
    // A zero wait means the flight is due now; WaitMs makes poll wake at that moment.
    if (const std::optional<std::chrono::milliseconds> due = peer.channel->RetransmitIn();
        due && due->count() == 0) {
      peer.channel->Retransmit();
      SendDatagrams(peer.peer, *peer.channel);
    }
    ++it;
  }
}

std::size_t Server::PeersFrom(const std::string& address) const {
  return static_cast<std::size_t>(
      std::count_if(dtls_peers_.begin(), dtls_peers_.end(),
                    [&](const auto& entry) { return entry.second.peer.Host() == address; }));
}

std::size_t Server::ConnectionsFrom(const std::string& address) const {
  return static_cast<std::size_t>(std::count_if(
      connections_.begin(), connections_.end(),
      [&](const Connection& connection) { return connection.id.address == address; }));
}

// The nearest of every deadline: session expiry, the next burst, handshake limits, DTLS
// retransmits and idle DTLS peers.
int Server::WaitMs(Clock::time_point now) const {
  std::optional<Clock::time_point> next = core_.NextExpiry();
  if (const std::optional<Clock::time_point> burst = core_.NextPublish()) {
    if (!next || *burst < *next) next = burst;
  }
  // Only a connection without a session has a handshake deadline; one that holds a session
  // lives by the session's timer, however old it is.
  const auto sooner = [&](Clock::time_point deadline) {
    if (!next || deadline < *next) next = deadline;
  };
  // The condition below is the inverse of CloseExpired's pending test, so poll wakes for each
  // connection CloseExpired would close.
  for (const Connection& connection : connections_) {
    if (core_.HasSession(connection.id.key) && !core_.AwaitsSecurity(connection.id.key) &&
        !(connection.channel && connection.channel->state() == SecureChannel::State::Handshaking)) {
      continue;
    }
    sooner(connection.opened + options_.handshake_timeout);
  }
  for (const auto& [key, peer] : dtls_peers_) {
    if (peer.channel->state() == SecureChannel::State::Handshaking) {
      sooner(peer.opened + options_.handshake_timeout);
      if (const std::optional<std::chrono::milliseconds> due = peer.channel->RetransmitIn()) {
        sooner(now + *due);
      }
    } else if (!core_.HasSession(key)) {
      sooner(peer.last_activity + options_.handshake_timeout);
    }
  }
  // No deadline at all: -1 lets the wait last until something arrives.
  if (!next) return -1;
  // Rounded up, so the wait never ends just before a deadline: 0.3 ms left gives 1 ms, not a 0 ms
  // spin. A past deadline clamps to 0.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
  return static_cast<int>(std::clamp<long long>(wait, 0, std::numeric_limits<int>::max()));
}

// The poll set has a fixed layout: 0 the wake pipe, 1 UDP, 2 the listener, then one entry per
// connection in list order.
void Server::Run() {
  std::vector<pollfd> fds;
  while (!stopping_.load()) {
    fds.clear();
    fds.push_back({wake_read_.fd(), POLLIN, 0});
    fds.push_back({udp_.fd(), POLLIN, 0});
    fds.push_back({listener_.fd(), POLLIN, 0});
    for (const Connection& connection : connections_) {
      // A closing connection reads no more; POLLOUT is asked only with bytes queued, else poll
      // would report every idle socket writable.
      const short events = static_cast<short>((connection.closing ? 0 : POLLIN) |
                                              (connection.out.empty() ? 0 : POLLOUT));
      fds.push_back({connection.socket.fd(), events, 0});
    }
    const int ready = clock_.Wait(fds.data(), fds.size(), WaitMs(clock_.Now()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed: " + LastError());
    }
    // EndAll below then ends every remaining session as stopped by the server.
    if (fds[0].revents != 0 || stopping_.load()) break;
    std::size_t index = 3;
    // Copied before CloseExpired erases connections, since erasing would shift the connections
    // against their poll entries.
    for (Connection& connection : connections_) connection.revents = fds[index++].revents;
    const Clock::time_point now = clock_.Now();
    // Timers that ran out while poll waited end before anything that arrived is read: a server
    // thread that woke late must not let a late message revive an expired session.
    CloseExpired(now);
    if (fds[1].revents & POLLIN) ServeDatagrams();
    PublishDue(now);
    for (auto it = connections_.begin(); it != connections_.end();) {
      const short revents = it->revents;
      bool keep = true;
      // Hang-ups and errors go through the read too, so the read sees the stream end.
      if (revents & (POLLIN | POLLHUP | POLLERR)) keep = ReadConnection(*it, now);
      if (keep && (!it->out.empty() || it->closing)) keep = WriteConnection(*it);
      if (!keep) {
        // The session ends with the reason the connection recorded.
        core_.Forget(it->id.key, it->ending);
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
    // Accepted last: the new connections have no poll entry yet and wait for the next turn.
    if (fds[2].revents & POLLIN) Accept(now);
  }
  core_.EndAll();
}

}  // namespace hartip
