/*
 * Runs the client side of a HART-IP session over UDP or TCP, optionally secured with a pre-shared
 * key through TLS or DTLS, and falls back to version 1 in the clear when allowed. The constructor
 * resolves the server, loads the key and calls Open. Open connects, handshakes and sends the
 * session initiate, and it runs again whenever the session lapses or fails. Requests go through
 * TryExchange, which resends under one sequence number and skips unrelated replies. Received bytes
 * pass through the secure channel when there is one, then are cut into messages by NextMessage;
 * publishes met on the way are handed to the burst listener. last_activity_ and inactivity_ drive
 * the keep-alives.
 */
#include "tools/hartio/hartip/client.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "tools/hartio/hartip/datagram_batch.h"
#include "tools/hartio/hartip/key_file.h"
#include "tools/hartio/wire/hart_link.h"

namespace hartip {
namespace {

using Clock = std::chrono::steady_clock;
using wire::LinkError;

std::string StatusText(std::uint8_t status) {
  switch (status) {
    case status::kInvalidSelection:
      return "invalid selection";
    case status::kTooFewDataBytes:
      return "too few data bytes";
    case status::kAllSessionsInUse:
      return "all sessions in use";
    case status::kSecurityNotInitialized:
      return "security not initialized (the server has no keys)";
    case status::kAccessRestricted:
      return "access restricted (the server takes secured sessions only)";
    default:
      return "error";
  }
}

}  // namespace

Client::Client(const ClientOptions& options) : options_(options) {
  try {
    // Only the first resolved address is used. Resolution errors become LinkError here, as below,
    // so callers catch one type.
    server_ = Resolve(options.host, options.port).front();
  } catch (const std::runtime_error& error) {
    throw wire::LinkError(error.what());
  }
  if (!options.pcap_path.empty()) {
    try {
      capture_ = std::make_unique<PcapWriter>(options.pcap_path, options.capture_notes);
    } catch (const std::runtime_error& error) {
      throw wire::LinkError(error.what());
    }
  }
  if (options.secure) {
    try {
      PskKeys keys = ReadKeyFile(options.keys_path);
      // With no identity given and one key in the file, that key's identity is taken. Otherwise
      // the given identity is looked up, and the error message depends on whether it is empty.
      const std::string identity =
          options.identity.empty() && keys.size() == 1 ? keys.first_identity() : options.identity;
      const std::vector<std::uint8_t>* key = keys.Find(identity);
      if (key == nullptr) {
        throw wire::LinkError(identity.empty() ? "the key file " + options.keys_path +
                                                     " holds several keys; choose one (identity=)"
                                               : "the key file " + options.keys_path +
                                                     " has no key for '" + identity + "'");
      }
      // TCP sessions use TLS and UDP sessions use DTLS.
      context_ = SecureContext::Client(
          options.transport == Transport::Tcp ? SecureTransport::Tls : SecureTransport::Dtls,
          identity, *key);
    } catch (const std::runtime_error& error) {
      throw wire::LinkError(error.what());
    }
  }
  // A constructed Client therefore already holds an open session.
  Open();
}

Client::~Client() {
  try {
    // One try only, and no exception may leave the destructor.
    if (socket_) Exchange(MessageId::SessionClose, {}, "the session close", 1);
  } catch (const wire::LinkError&) {
    // The server may have ended the session already; nothing is left to close.
  }
}

std::string Client::Where() const {
  // The label shows whether the secure channel is up, so errors before and after the handshake
  // name the transport differently.
  if (channel_) {
    return server_.ToString() + (options_.transport == Transport::Udp ? " (DTLS)" : " (TLS)");
  }
  return server_.ToString() + (options_.transport == Transport::Udp ? " (UDP)" : " (TCP)");
}

void Client::Open() {
  Connect();
  // A new socket cannot reuse the old channel's state.
  channel_.reset();
  // Version 2 only when keys were loaded.
  version_ = context_ ? kVersion2 : kVersion;
  // DTLS shakes hands before the initiate; TLS does so inside Initiate, after the initiate's
  // answer.
  if (context_ && options_.transport == Transport::Udp) Handshake();
  Initiate();
}

void Client::Connect() {
  socket_.Close();
  stream_.clear();
  datagrams_.clear();
  const int type = options_.transport == Transport::Udp ? SOCK_DGRAM : SOCK_STREAM;
  socket_ = Socket(::socket(server_.v6 ? AF_INET6 : AF_INET, type | SOCK_CLOEXEC, 0));
  if (!socket_ || !MakeNonBlocking(socket_.fd())) {
    throw wire::LinkError("cannot open a socket: " + LastError());
  }
  sockaddr_storage address{};
  const unsigned length = server_.ToSockaddr(address);
  // The socket is non-blocking, so a TCP connect returns EINPROGRESS and completes within the
  // poll. A UDP connect only fixes the peer and returns at once.
  if (::connect(socket_.fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    if (errno != EINPROGRESS)
      throw wire::LinkError("cannot connect to " + Where() + ": " + LastError());
    pollfd fd{socket_.fd(), POLLOUT, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(options_.timeout.count()));
    int error = 0;
    socklen_t error_length = sizeof error;
    ::getsockopt(socket_.fd(), SOL_SOCKET, SO_ERROR, &error, &error_length);
    if (ready == 0) {
      throw wire::LinkError("cannot connect to " + Where() + ": no answer within " +
                            std::to_string(options_.timeout.count()) + " ms");
    }
    if (ready < 0 || error != 0) {
      // errno takes the connect's own error before LastError builds the message.
      errno = error;
      throw wire::LinkError("cannot connect to " + Where() + ": " + LastError() +
                            " (is a HART-IP server listening there?)");
    }
  }
  // The local endpoint is used in capture records; it stays empty if it cannot be read.
  sockaddr_storage local{};
  socklen_t local_length = sizeof local;
  ::getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&local), &local_length);
  local_ =
      FromSockaddr(reinterpret_cast<const sockaddr*>(&local), local_length).value_or(Endpoint{});
}

void Client::Initiate() {
  SessionParameters asked;
  asked.host_type = kPrimaryHost;
  asked.inactivity_ms = options_.inactivity_ms;
  Message reply;
  try {
    // The initiate gets the retries plus one tries.
    reply = Exchange(MessageId::SessionInitiate, EncodeSessionParameters(asked),
                     "the session initiate", options_.retries + 1);
  } catch (const wire::LinkError& error) {
    // A server without keys refuses a version-2 initiate over TCP, or answers in version 1.
    if (!context_ || channel_) throw;
    FallBackToVersion1(error.what());
    return;
  }
  // Over TCP with keys, a version-1 reply means the server cannot do TLS; otherwise TLS runs on
  // the same connection.
  if (context_ && !channel_) {
    if (reply.header.version != kVersion2) {
      FallBackToVersion1(Where() + " speaks HART-IP version 1 only");
      return;
    }
    Handshake();
  }
  const std::optional<SessionParameters> granted = DecodeSessionParameters(reply.body);
  // The granted timer wins. E.g. 30000 ms asked and 10000 granted gives a keep-alive every 5 s.
  inactivity_ = std::chrono::milliseconds(granted ? granted->inactivity_ms : asked.inactivity_ms);
  ++sessions_opened_;
}

void Client::FallBackToVersion1(const std::string& why) {
  if (!options_.allow_v1) {
    throw wire::LinkError(why +
                          "; a secured session needs a server with keys (allow-v1=1 uses the "
                          "server in the clear, without security)");
  }
  // With no context, the next Open uses version 1 and no handshake, so it cannot fall back again.
  context_.reset();
  Open();
}

// Drives the client's handshake to its end: over UDP before the session initiate, over TCP
// right after its answer.
void Client::Handshake() {
  const bool datagrams = options_.transport == Transport::Udp;
  channel_ = std::make_unique<SecureChannel>(*context_, server_.ToString());
  channel_->Connect();
  Flush();
  const std::string what = datagrams ? "DTLS" : "TLS";
  // E.g. a 2000 ms timeout and 2 retries give the handshake 6000 ms in all.
  const Clock::time_point deadline = Clock::now() + options_.timeout * (options_.retries + 1);
  while (channel_->state() == SecureChannel::State::Handshaking) {
    Clock::time_point wait = deadline;
    if (const std::optional<std::chrono::milliseconds> due = channel_->RetransmitIn()) {
      // Wake early when the channel's retransmit timer fires.
      wait = std::min(wait, Clock::now() + *due);
    }
    const std::optional<std::vector<std::uint8_t>> bytes = ReceiveBytes(wait);
    if (!bytes) {
      // DTLS silence may mean a server without DTLS, so it falls back; TLS silence is an error.
      if (Clock::now() >= deadline) {
        if (datagrams) {
          channel_.reset();
          return FallBackToVersion1(server_.ToString() + " did not answer the DTLS handshake");
        }
        throw wire::LinkError("the TLS handshake with " + server_.ToString() +
                              " got no answer within " + Tries(options_.retries + 1));
      }
      // Reaching here means the retransmit timer fired before the deadline.
      channel_->Retransmit();
      Flush();
      continue;
    }
    // A server without keys answers a DTLS handshake with a HART-IP message in the clear.
    if (datagrams && !IsDtlsRecord(*bytes)) {
      channel_.reset();
      return FallBackToVersion1(server_.ToString() +
                                " answered the DTLS handshake in the clear: it speaks HART-IP "
                                "version 1 only");
    }
    channel_->Receive(*bytes);
    std::vector<std::vector<std::uint8_t>> plain;
    // Pump moves the handshake on; any plain data it gives at this point is dropped.
    channel_->Pump(plain);
    Flush();
  }
  // The loop also ends on failure; only Open counts as success.
  if (channel_->state() != SecureChannel::State::Open) {
    const std::string failure = channel_->failure();
    channel_.reset();
    throw wire::LinkError("the " + what + " handshake with " + server_.ToString() +
                          " failed: " + failure + " (is the identity's key the server's?)");
  }
}

void Client::Flush() {
  if (!channel_) return;
  if (options_.transport == Transport::Udp) {
    // Each DTLS datagram is sent on its own, while TLS output is one stream chunk.
    for (const std::vector<std::uint8_t>& datagram : channel_->TakeDatagrams()) SendBytes(datagram);
  } else {
    SendBytes(channel_->TakeStream());
  }
}

void Client::KeepSessionAlive() {
  const Clock::duration idle = Clock::now() - last_activity_;
  // E.g. with 10 s inactivity: idle under 5 s does nothing, 5 to 10 s sends a keep-alive, and 10 s
  // or more reopens.
  if (idle < inactivity_ / 2) return;
  // Past its timer the session is gone; a keep-alive would only wait for an answer in vain.
  if (idle >= inactivity_) {
    Open();
    return;
  }
  try {
    // The keep-alive's answer updates last_activity_ in TryExchange.
    Exchange(MessageId::KeepAlive, {}, "the keep-alive", 1);
  } catch (const wire::LinkError&) {
    // The server has ended the session (and, over TCP, the connection): start a new one.
    Open();
  }
}

Message Client::Request(MessageId id, std::span<const std::uint8_t> body, const std::string& what) {
  // A lapsed session is renewed before the request, not after it fails.
  KeepSessionAlive();
  return Exchange(id, body, what, options_.retries + 1);
}

std::optional<Message> Client::TryRequest(MessageId id, std::span<const std::uint8_t> body,
                                          const std::string& what, int tries) {
  KeepSessionAlive();
  return TryExchange(id, body, what, tries);
}

void Client::Listen(Clock::time_point deadline, std::chrono::milliseconds gather) {
  for (;;) {
    KeepSessionAlive();
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return;
    // Awake again when the session needs its next keep-alive.
    const Clock::time_point keep_alive = last_activity_ + inactivity_ / 2;
    const Clock::time_point until = keep_alive > now ? std::min(deadline, keep_alive) : deadline;
    // Without gathering, messages are read one by one until the wake time.
    if (gather.count() == 0) {
      while (std::optional<Message> message = Receive(until)) TakePublished(*message);
      continue;
    }
    // What waits now, then a sleep while more gathers in the socket.
    TakeWaiting();
    // The sleep lets datagrams pile up so the next TakeWaiting reads many at once.
    std::this_thread::sleep_until(std::min(until, Clock::now() + gather));
  }
}

void Client::TakeWaiting() {
  // Secured traffic must pass through the channel, and queued datagrams must be taken first to
  // keep their order. Receive(now) reads only what already waits.
  if (options_.transport != Transport::Udp || channel_ || !datagrams_.empty()) {
    while (std::optional<Message> message = Receive(Clock::now())) TakePublished(*message);
    return;
  }
  // Plain UDP: many datagrams a read.
  if (!batch_) batch_ = std::make_unique<DatagramBatch>();
  do {
    const std::size_t count = batch_->Receive(socket_.fd());
    for (std::size_t i = 0; i < count; ++i) {
      // Oversize datagrams are skipped, as are those that do not decode.
      if (batch_->oversize(i)) continue;
      const std::span<const std::uint8_t> bytes = batch_->bytes(i);
      if (capture_) capture_->Record(options_.transport, server_, local_, bytes);
      const DecodedMessage decoded = DecodeMessage(bytes);
      if (decoded.error == MessageError::None) TakePublished(decoded.message);
    }
  } while (batch_->full());
}

bool Client::TakePublished(const Message& message) {
  // Any publish returns true, so callers skip it as a reply even when it is unreadable.
  if (message.header.type != MessageType::Publish) return false;
  const wire::DecodedFrame decoded = wire::DecodeFrame(message.body);
  if (message.header.id != MessageId::PassThrough || decoded.error != wire::FrameError::None ||
      decoded.frame.kind != wire::FrameKind::Burst) {
    ++unreadable_publishes_;
    return true;
  }
  if (burst_listener_) burst_listener_(decoded.frame);
  return true;
}

void Client::Send(const std::vector<std::uint8_t>& message) {
  // The capture holds the HART-IP message before encryption.
  if (capture_) capture_->Record(options_.transport, local_, server_, message);
  if (channel_) {
    if (!channel_->Send(message)) {
      throw wire::LinkError("cannot send to " + Where() + ": " + channel_->failure());
    }
    // The channel only queues records; Flush puts them on the socket.
    return Flush();
  }
  SendBytes(message);
}

void Client::SendBytes(std::span<const std::uint8_t> message) {
  std::size_t sent = 0;
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  while (sent < message.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error rather than SIGPIPE. A short
    // TCP send loops for the rest.
    const ssize_t n =
        ::send(socket_.fd(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n >= 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      throw wire::LinkError("cannot send to " + Where() + ": " + LastError());
    }
    // One timeout covers the whole message, not each wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{socket_.fd(), POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      throw wire::LinkError("cannot send to " + Where() + ": it does not take the bytes");
    }
  }
}

std::optional<Message> Client::NextMessage() {
  if (options_.transport == Transport::Udp) {
    while (!datagrams_.empty()) {
      const std::vector<std::uint8_t> datagram = std::move(datagrams_.front());
      datagrams_.pop_front();
      if (capture_) capture_->Record(options_.transport, server_, local_, datagram);
      DecodedMessage decoded = DecodeMessage(datagram);
      // A datagram that is no message is passed over, like any other stray one.
      if (decoded.error == MessageError::None) return std::move(decoded.message);
    }
    return std::nullopt;
  }
  // A TCP message needs its header first for the byte count.
  if (stream_.size() < kHeaderSize) return std::nullopt;
  const Header header = *ReadHeader(stream_);
  // A byte count outside these bounds loses the stream's framing, so the connection cannot go on.
  if (header.byte_count < kHeaderSize || header.byte_count > kMaxMessageSize) {
    throw wire::LinkError(Where() + " sent a message with the byte count " +
                          std::to_string(header.byte_count));
  }
  // E.g. a header saying 40 bytes with 30 buffered waits for more.
  if (stream_.size() < header.byte_count) return std::nullopt;
  const std::vector<std::uint8_t> bytes(stream_.begin(), stream_.begin() + header.byte_count);
  stream_.erase(stream_.begin(), stream_.begin() + header.byte_count);
  if (capture_) capture_->Record(options_.transport, server_, local_, bytes);
  return DecodeMessage(bytes).message;
}

std::optional<std::vector<std::uint8_t>> Client::ReceiveBytes(Clock::time_point deadline) {
  // Over UDP, MSG_TRUNC reports an oversize datagram's real length (it is then passed over).
  std::vector<std::uint8_t>& buffer = received_;
  // The buffer holds a full DTLS datagram or the largest plain message. With MSG_TRUNC, a bigger
  // datagram reports its real length and is skipped below.
  buffer.resize(SecureChannel::kDatagramMtu + kMaxMessageSize);
  for (;;) {
    // A deadline that has passed still reads what waits already.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{socket_.fd(), POLLIN, 0};
    // The timeout is clamped at zero so poll still looks once.
    const int ready = ::poll(&fd, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready < 0 && errno != EINTR)
      throw wire::LinkError("cannot wait for " + Where() + ": " + LastError());
    if (ready <= 0) {
      // Interrupted or early wakeups keep waiting until the deadline.
      if (Clock::now() >= deadline) return std::nullopt;
      continue;
    }
    const int flags = options_.transport == Transport::Udp ? MSG_TRUNC : 0;
    const ssize_t received = ::recv(socket_.fd(), buffer.data(), buffer.size(), flags);
    if (received < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      // On a connected UDP socket, a refused earlier datagram shows up as ECONNREFUSED here.
      if (errno == ECONNREFUSED) {
        throw wire::LinkError(Where() +
                              " refused the connection (is a HART-IP server listening there?)");
      }
      throw wire::LinkError("cannot read from " + Where() + ": " + LastError());
    }
    // Zero bytes on TCP is the peer's orderly close; on UDP it is an empty datagram.
    if (options_.transport == Transport::Tcp && received == 0) {
      throw wire::LinkError(Where() + " closed the connection");
    }
    if (static_cast<std::size_t>(received) > buffer.size()) continue;
    return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + received);
  }
}

std::optional<Message> Client::Receive(Clock::time_point deadline) {
  for (;;) {
    // Messages already buffered are returned before the socket is read again.
    if (std::optional<Message> message = NextMessage()) return message;
    std::optional<std::vector<std::uint8_t>> bytes = ReceiveBytes(deadline);
    if (!bytes) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> pieces;
    if (channel_) {
      channel_->Receive(*bytes);
      if (channel_->Pump(pieces) == SecureChannel::State::Failed) {
        throw wire::LinkError(Where() + " failed: " + channel_->failure());
      }
      // Decrypting may produce channel output, such as alerts, that has to be sent.
      Flush();
    } else {
      pieces.push_back(std::move(*bytes));
    }
    for (std::vector<std::uint8_t>& piece : pieces) {
      if (options_.transport == Transport::Tcp) {
        stream_.insert(stream_.end(), piece.begin(), piece.end());
      } else if (piece.size() <= kMaxMessageSize) {
        datagrams_.push_back(std::move(piece));
      }
    }
  }
}

Message Client::Exchange(MessageId id, std::span<const std::uint8_t> body, const std::string& what,
                         int tries) {
  if (std::optional<Message> reply = TryExchange(id, body, what, tries)) return std::move(*reply);
  throw wire::LinkError("no answer from " + Where() + " to " + what + " after " + Tries(tries));
}

std::string Client::Tries(int tries) const {
  return std::to_string(tries) + (tries == 1 ? " try" : " tries") + " of " +
         std::to_string(options_.timeout.count()) + " ms";
}

std::optional<Message> Client::TryExchange(MessageId id, std::span<const std::uint8_t> body,
                                           const std::string& what, int tries) {
  // One sequence number serves every try, so a late answer to an earlier try still matches. It
  // wraps at 65535.
  const std::uint16_t sequence = ++sequence_;
  const std::vector<std::uint8_t> request =
      EncodeMessage(MessageType::Request, id, status::kSuccess, sequence, body, version_);
  for (int attempt = 0; attempt < tries; ++attempt) {
    Send(request);
    const Clock::time_point deadline = Clock::now() + options_.timeout;
    // Each try waits a full timeout, skipping publishes and replies that are not this one.
    while (std::optional<Message> reply = Receive(deadline)) {
      if (TakePublished(*reply)) continue;
      const Header& header = reply->header;
      // The answer to an initiate may carry the server's version rather than the one asked.
      const bool version_fits =
          header.version == version_ || (id == MessageId::SessionInitiate && header.version >= 1);
      if (!version_fits || header.type != MessageType::Response || header.id != id ||
          header.sequence != sequence) {
        continue;
      }
      // Only a matching reply counts as activity for the keep-alive timer.
      last_activity_ = Clock::now();
      const bool version_warning =
          id == MessageId::SessionInitiate && header.status == status::kVersionNotSupported;
      // A refusal throws at once, without using the remaining tries.
      if (header.status != status::kSuccess && header.status != status::kSetToNearestValue &&
          !version_warning) {
        throw wire::LinkError(Where() + " refused " + what + ": " + StatusText(header.status) +
                              " (status " + std::to_string(header.status) + ")");
      }
      return reply;
    }
  }
  return std::nullopt;
}

}  // namespace hartip
