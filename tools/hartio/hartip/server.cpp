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

using Clock = ServerCore::Clock;

// Replies waiting for a client that does not read; past this the connection is cut.
constexpr std::size_t kMaxPendingOutput = 64 * 1024;
// Datagrams served per wake-up before the TCP side gets its turn.
constexpr std::size_t kDatagramsPerRound = 64;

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

Endpoint LocalEndpoint(const Socket& socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &length);
  return FromSockaddr(reinterpret_cast<const sockaddr*>(&address), length).value_or(Endpoint{});
}

}  // namespace

Server::Server(wire::FrameResponder& responder, const ServerOptions& options,
               wire::PollClock& clock)
    : core_(responder, options.limits),
      clock_(clock),
      options_(options),
      datagrams_(std::make_unique<DatagramBatch>()) {
  const std::vector<Endpoint> candidates = Resolve(options.bind_address, options.port);
  endpoint_ = candidates.front();
  // With port 0 the UDP socket picks a free port and the listener takes the same number; another
  // program may hold it for TCP, so a few ports are tried.
  constexpr int kTries = 8;
  for (int attempt = 1;; ++attempt) {
    udp_ = BoundSocket(endpoint_, SOCK_DGRAM);
    const Endpoint bound = LocalEndpoint(udp_);
    try {
      Endpoint tcp = endpoint_;
      tcp.port = bound.port;
      listener_ = BoundSocket(tcp, SOCK_STREAM);
      endpoint_.port = bound.port;
      break;
    } catch (const std::runtime_error&) {
      if (options.port != 0 || attempt == kTries) throw;
    }
  }
  if (::listen(listener_.fd(), SOMAXCONN) != 0) {
    throw std::runtime_error("cannot listen on TCP " + endpoint_.ToString() + ": " + LastError());
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot open a pipe: " + LastError());
  }
  wake_read_ = Socket(pipe_fds[0]);
  wake_write_ = Socket(pipe_fds[1]);
  if (!options.pcap_path.empty()) {
    capture_ = std::make_unique<PcapWriter>(options.pcap_path, options.capture_notes);
  }
}

Server::~Server() = default;

void Server::Stop() {
  stopping_.store(true);
  const char byte = 1;
  // Nothing to do when the pipe is full: a wake-up is already waiting.
  [[maybe_unused]] const ssize_t written = ::write(wake_write_.fd(), &byte, 1);
}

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

void Server::ServeDatagrams() {
  for (std::size_t round = 0; round < kDatagramsPerRound; round += DatagramBatch::kBatch) {
    const std::size_t count = datagrams_->Receive(udp_.fd());
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<Endpoint> peer =
          FromSockaddr(datagrams_->from(i), datagrams_->from_length(i));
      if (!peer) continue;
      const std::span<const std::uint8_t> message = datagrams_->bytes(i);
      Capture(Transport::Udp, *peer, endpoint_, message);
      const Peer id{"udp " + peer->ToString(), peer->Host()};
      const bool had_session = core_.HasSession(id.key);
      CoreReply reply = datagrams_->oversize(i) ? CoreReply{{}, Drop::Malformed, false}
                                                : core_.Handle(id, message, clock_.Now());
      Count(reply);
      if (!had_session && core_.HasSession(id.key)) ++counters_.sessions_opened;
      if (reply.message.empty()) continue;
      Capture(Transport::Udp, endpoint_, *peer, reply.message);
      datagrams_->Reply(i, std::move(reply.message));
    }
    datagrams_->Send(udp_.fd());
    if (!datagrams_->full()) return;
  }
}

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
    connection.id = {"tcp#" + std::to_string(++next_connection_) + " " + peer->ToString(),
                     peer->Host(), true};
    connection.opened = now;
    connections_.push_back(std::move(connection));
  }
}

bool Server::ReadConnection(Connection& connection, Clock::time_point now) {
  std::uint8_t chunk[4096];
  const ssize_t received = ::recv(connection.socket.fd(), chunk, sizeof chunk, 0);
  if (received == 0) return false;
  if (received < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  connection.in.insert(connection.in.end(), chunk, chunk + received);
  // Cut whole messages by their byte counts; a byte count that cannot be right ends the stream,
  // since nothing after it can be trusted to start a message.
  while (!connection.closing && connection.in.size() >= kHeaderSize) {
    const Header header = *ReadHeader(connection.in);
    if (header.byte_count < kHeaderSize || header.byte_count > kMaxMessageSize) {
      Capture(Transport::Tcp, connection.peer, endpoint_, connection.in);
      ++counters_.dropped[static_cast<std::size_t>(Drop::Malformed)];
      ++counters_.connections_cut;
      return false;
    }
    if (connection.in.size() < header.byte_count) break;
    const std::vector<std::uint8_t> message(connection.in.begin(),
                                            connection.in.begin() + header.byte_count);
    connection.in.erase(connection.in.begin(), connection.in.begin() + header.byte_count);
    Capture(Transport::Tcp, connection.peer, endpoint_, message);
    const bool had_session = core_.HasSession(connection.id.key);
    const CoreReply reply = core_.Handle(connection.id, message, now);
    Count(reply);
    if (!had_session && core_.HasSession(connection.id.key)) ++counters_.sessions_opened;
    if (!reply.message.empty()) {
      Capture(Transport::Tcp, endpoint_, connection.peer, reply.message);
      connection.out.insert(connection.out.end(), reply.message.begin(), reply.message.end());
    }
    // A TCP connection lives as long as its session. One without a session stays open for a
    // session initiate only (a refused one may be tried again, within the handshake time);
    // anything else closes it after the answer, if any.
    if (reply.session_ended || (!core_.HasSession(connection.id.key) && !reply.initiate)) {
      connection.closing = true;
    }
  }
  if (connection.out.size() > kMaxPendingOutput) {
    ++counters_.connections_cut;
    return false;
  }
  return true;
}

bool Server::WriteConnection(Connection& connection) {
  while (!connection.out.empty()) {
    const ssize_t sent =
        ::send(connection.socket.fd(), connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    connection.out.erase(connection.out.begin(), connection.out.begin() + sent);
  }
  return !connection.closing;
}

void Server::CloseExpired(Clock::time_point now) {
  const std::vector<std::string> expired = core_.Expire(now);
  counters_.sessions_expired += expired.size();
  for (auto it = connections_.begin(); it != connections_.end();) {
    const bool session_gone =
        std::find(expired.begin(), expired.end(), it->id.key) != expired.end();
    const bool never_started =
        !core_.HasSession(it->id.key) && now - it->opened >= options_.handshake_timeout;
    it = session_gone || never_started ? connections_.erase(it) : std::next(it);
  }
}

std::size_t Server::ConnectionsFrom(const std::string& address) const {
  return static_cast<std::size_t>(std::count_if(
      connections_.begin(), connections_.end(),
      [&](const Connection& connection) { return connection.id.address == address; }));
}

int Server::WaitMs(Clock::time_point now) const {
  std::optional<Clock::time_point> next = core_.NextExpiry();
  // Only a connection without a session has a handshake deadline; one that holds a session
  // lives by the session's timer, however old it is.
  for (const Connection& connection : connections_) {
    if (core_.HasSession(connection.id.key)) continue;
    const Clock::time_point deadline = connection.opened + options_.handshake_timeout;
    if (!next || deadline < *next) next = deadline;
  }
  if (!next) return -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
  return static_cast<int>(std::clamp<long long>(wait, 0, std::numeric_limits<int>::max()));
}

void Server::Run() {
  std::vector<pollfd> fds;
  while (!stopping_.load()) {
    fds.clear();
    fds.push_back({wake_read_.fd(), POLLIN, 0});
    fds.push_back({udp_.fd(), POLLIN, 0});
    fds.push_back({listener_.fd(), POLLIN, 0});
    for (const Connection& connection : connections_) {
      const short events = static_cast<short>((connection.closing ? 0 : POLLIN) |
                                              (connection.out.empty() ? 0 : POLLOUT));
      fds.push_back({connection.socket.fd(), events, 0});
    }
    const int ready = clock_.Wait(fds.data(), fds.size(), WaitMs(clock_.Now()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed: " + LastError());
    }
    if (fds[0].revents != 0 || stopping_.load()) break;
    std::size_t index = 3;
    for (Connection& connection : connections_) connection.revents = fds[index++].revents;
    const Clock::time_point now = clock_.Now();
    // Timers that ran out while poll waited end before anything that arrived is read: a server
    // thread that woke late must not let a late message revive an expired session.
    CloseExpired(now);
    if (fds[1].revents & POLLIN) ServeDatagrams();
    for (auto it = connections_.begin(); it != connections_.end();) {
      const short revents = it->revents;
      bool keep = true;
      if (revents & (POLLIN | POLLHUP | POLLERR)) keep = ReadConnection(*it, now);
      if (keep && (!it->out.empty() || it->closing)) keep = WriteConnection(*it);
      if (!keep) {
        core_.Forget(it->id.key);
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
    if (fds[2].revents & POLLIN) Accept(now);
  }
}

}  // namespace hartip
