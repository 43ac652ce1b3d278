// The server's TCP connections: messages cut from each stream by their byte counts, in the clear
// or through TLS, which a client starts at once or after a session initiate in the clear.

#include <sys/socket.h>

#include <cerrno>

#include "tools/hartio/hartip/server.h"

namespace hartip {
namespace {

// Replies waiting for a client that does not read; past this the connection is cut.
constexpr std::size_t kMaxPendingOutput = 64 * 1024;

}  // namespace

bool Server::ReadConnection(Connection& connection, Clock::time_point now) {
  std::uint8_t chunk[4096];
  const ssize_t received = ::recv(connection.socket.fd(), chunk, sizeof chunk, 0);
  if (received == 0) return false;
  if (received < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  const std::span<const std::uint8_t> bytes(chunk, static_cast<std::size_t>(received));
  if (connection.fresh) {
    connection.fresh = false;
    if (tls_ && StartsHandshake(bytes)) StartTls(connection);
  }
  if (connection.channel) return Secure(connection, bytes) && ServeStream(connection, now);
  connection.in.insert(connection.in.end(), bytes.begin(), bytes.end());
  return ServeStream(connection, now);
}

bool Server::StartTls(Connection& connection) {
  connection.channel = std::make_unique<SecureChannel>(*tls_, connection.peer.ToString());
  return true;
}

// Bytes of the TLS stream: the handshake goes on, and what it decrypts joins the messages to cut.
bool Server::Secure(Connection& connection, std::span<const std::uint8_t> bytes) {
  SecureChannel& channel = *connection.channel;
  const bool handshaking = channel.state() == SecureChannel::State::Handshaking;
  channel.Receive(bytes);
  std::vector<std::vector<std::uint8_t>> plain;
  const SecureChannel::State state = channel.Pump(plain);
  const std::vector<std::uint8_t> cipher = channel.TakeStream();
  connection.out.insert(connection.out.end(), cipher.begin(), cipher.end());
  for (const std::vector<std::uint8_t>& piece : plain) {
    connection.in.insert(connection.in.end(), piece.begin(), piece.end());
  }
  const std::string peer = connection.peer.ToString();
  if (state == SecureChannel::State::Failed) {
    // The alert goes out before the connection closes.
    ChannelFailed(connection.id.key, peer, channel, "TLS", handshaking);
    connection.closing = true;
    return true;
  }
  if (handshaking && state == SecureChannel::State::Open) {
    connection.id.secure = true;
    HandshakeDone(connection.id.key, peer, channel, "TLS");
  }
  if (state == SecureChannel::State::Closed) connection.closing = true;
  return true;
}

void Server::Reply(Connection& connection, std::span<const std::uint8_t> message) {
  Capture(Transport::Tcp, endpoint_, connection.peer, message);
  if (connection.channel) {
    connection.channel->Send(message);
    const std::vector<std::uint8_t> cipher = connection.channel->TakeStream();
    connection.out.insert(connection.out.end(), cipher.begin(), cipher.end());
  } else {
    connection.out.insert(connection.out.end(), message.begin(), message.end());
  }
}

bool Server::ServeStream(Connection& connection, Clock::time_point now) {
  // Cut whole messages by their byte counts; a byte count that cannot be right ends the stream,
  // since nothing after it can be trusted to start a message.
  while (!connection.closing && connection.in.size() >= kHeaderSize) {
    const Header header = *ReadHeader(connection.in);
    if (header.byte_count < kHeaderSize || header.byte_count > kMaxMessageSize) {
      Capture(Transport::Tcp, connection.peer, endpoint_, connection.in);
      ++counters_.dropped[static_cast<std::size_t>(Drop::Malformed)];
      ++counters_.connections_cut;
      connection.ending = SessionEnd::Aborted;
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
    Note(reply, connection.peer.ToString());
    if (reply.cut) {
      ++counters_.handshakes_failed;
      Log("TLS handshake with " + connection.peer.ToString() +
          " failed: the client sent in the clear what should have been its handshake");
      connection.ending = SessionEnd::HandshakeFailed;
      return false;
    }
    if (!had_session && core_.HasSession(connection.id.key)) ++counters_.sessions_opened;
    if (!reply.message.empty()) Reply(connection, reply.message);
    // A TCP connection lives as long as its session. One without a session stays open for a
    // session initiate only (a refused one may be tried again, within the handshake time);
    // anything else closes it after the answer, if any.
    if (reply.session_ended || (!core_.HasSession(connection.id.key) && !reply.initiate)) {
      connection.closing = true;
    }
    // The client starts TLS after the initiate's answer in the clear: whatever follows that
    // answer is its handshake.
    if (reply.start_security && !connection.channel) {
      StartTls(connection);
      const std::vector<std::uint8_t> rest = std::move(connection.in);
      connection.in.clear();
      if (!rest.empty()) Secure(connection, rest);
    }
  }
  if (connection.out.size() > kMaxPendingOutput) {
    ++counters_.connections_cut;
    connection.ending = SessionEnd::Aborted;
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

}  // namespace hartip
