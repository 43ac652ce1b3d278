// The server's UDP side: a message a datagram, in the clear or through DTLS, which a peer starts
// at once or after a session initiate in the clear. Each DTLS peer keeps its handshake's state,
// within the connection limits of the TCP side.

#include <sys/socket.h>

#include <algorithm>

#include "tools/hartio/hartip/datagram_batch.h"
#include "tools/hartio/hartip/server.h"

namespace hartip {
namespace {

// Datagrams served per wake-up before the TCP side gets its turn.
constexpr std::size_t kDatagramsPerRound = 64;

std::string DatagramKey(const Endpoint& peer) {
  return "udp " + peer.ToString();
}

}  // namespace

void Server::ServeDatagrams() {
  for (std::size_t round = 0; round < kDatagramsPerRound; round += DatagramBatch::kBatch) {
    const std::size_t count = datagrams_->Receive(udp_.fd());
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<Endpoint> peer =
          FromSockaddr(datagrams_->from(i), datagrams_->from_length(i));
      if (peer) ServeDatagram(*peer, datagrams_->bytes(i), datagrams_->oversize(i), i);
    }
    datagrams_->Send(udp_.fd());
    if (!datagrams_->full()) return;
  }
}

void Server::ServeDatagram(const Endpoint& peer, std::span<const std::uint8_t> bytes, bool oversize,
                           std::size_t index) {
  const Clock::time_point now = clock_.Now();
  const std::string key = DatagramKey(peer);
  if (dtls_peers_.contains(key)) return ServeDtls(key, bytes, now);
  if (dtls_ && StartsHandshake(bytes)) {
    if (StartDtls(key, peer, now)) ServeDtls(key, bytes, now);
    return;
  }
  Capture(Transport::Udp, peer, endpoint_, bytes);
  const Peer id{key, peer.Host(), false, false, peer};
  const bool had_session = core_.HasSession(key);
  CoreReply reply = oversize ? CoreReply{{}, Drop::Malformed, false} : core_.Handle(id, bytes, now);
  Count(reply);
  Note(reply, peer.ToString());
  if (!had_session && core_.HasSession(key)) ++counters_.sessions_opened;
  if (!reply.message.empty()) {
    Capture(Transport::Udp, endpoint_, peer, reply.message);
    datagrams_->Reply(index, std::move(reply.message));
  }
  if (reply.start_security && !StartDtls(key, peer, now)) {
    core_.Forget(key, SessionEnd::HandshakeFailed);
  }
}

bool Server::StartDtls(const std::string& key, const Endpoint& peer, Clock::time_point now) {
  // A handshake holds state as a TCP connection does, so the same limits apply to it.
  if (dtls_peers_.size() >= options_.max_connections ||
      PeersFrom(peer.Host()) >= options_.max_connections_per_address) {
    ++counters_.connections_refused;
    return false;
  }
  DtlsPeer& entry = dtls_peers_[key];
  entry.channel = std::make_unique<SecureChannel>(*dtls_, peer.ToString());
  entry.peer = peer;
  entry.opened = now;
  entry.last_activity = now;
  return true;
}

void Server::ServeDtls(const std::string& key, std::span<const std::uint8_t> bytes,
                       Clock::time_point now) {
  DtlsPeer& entry = dtls_peers_.at(key);
  SecureChannel& channel = *entry.channel;
  const std::string peer = entry.peer.ToString();
  const bool handshaking = channel.state() == SecureChannel::State::Handshaking;
  entry.last_activity = now;
  channel.Receive(bytes);
  std::vector<std::vector<std::uint8_t>> records;
  const SecureChannel::State state = channel.Pump(records);
  if (handshaking && state == SecureChannel::State::Open) HandshakeDone(key, peer, channel, "DTLS");
  const Peer id{key, entry.peer.Host(), false, true, entry.peer};
  for (const std::vector<std::uint8_t>& message : records) {
    Capture(Transport::Udp, entry.peer, endpoint_, message);
    const bool had_session = core_.HasSession(key);
    const CoreReply reply = core_.Handle(id, message, now);
    Count(reply);
    if (!had_session && core_.HasSession(key)) ++counters_.sessions_opened;
    if (reply.message.empty()) continue;
    Capture(Transport::Udp, endpoint_, entry.peer, reply.message);
    channel.Send(reply.message);
  }
  SendDatagrams(entry.peer, channel);
  if (state == SecureChannel::State::Failed || state == SecureChannel::State::Closed) {
    if (state == SecureChannel::State::Closed) {
      core_.Forget(key, SessionEnd::ConnectionEnded);
    } else {
      ChannelFailed(key, peer, channel, "DTLS", handshaking);
    }
    dtls_peers_.erase(key);
  }
}

void Server::PublishDue(Clock::time_point now) {
  for (Publication& publication : core_.Publish(now)) {
    ++counters_.published;
    if (publication.stream) {
      const auto connection =
          std::find_if(connections_.begin(), connections_.end(),
                       [&](const Connection& c) { return c.id.key == publication.key; });
      if (connection != connections_.end()) Reply(*connection, publication.message);
      continue;
    }
    Capture(Transport::Udp, endpoint_, publication.where, publication.message);
    if (const auto dtls = dtls_peers_.find(publication.key); dtls != dtls_peers_.end()) {
      dtls->second.channel->Send(publication.message);
      SendDatagrams(dtls->second.peer, *dtls->second.channel);
      continue;
    }
    sockaddr_storage address{};
    const unsigned length = publication.where.ToSockaddr(address);
    // A publish message the socket cannot take now is lost, as a burst message is on a loop.
    [[maybe_unused]] const ssize_t sent =
        ::sendto(udp_.fd(), publication.message.data(), publication.message.size(), 0,
                 reinterpret_cast<const sockaddr*>(&address), length);
  }
}

void Server::SendDatagrams(const Endpoint& peer, SecureChannel& channel) {
  sockaddr_storage address{};
  const unsigned length = peer.ToSockaddr(address);
  for (const std::vector<std::uint8_t>& datagram : channel.TakeDatagrams()) {
    // A datagram the socket cannot take now is lost, as on the network; DTLS sends its
    // handshake again, and a client asks again for what it missed.
    [[maybe_unused]] const ssize_t sent =
        ::sendto(udp_.fd(), datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&address), length);
  }
}

}  // namespace hartip
