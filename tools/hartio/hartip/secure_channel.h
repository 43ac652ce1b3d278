#pragma once

// TLS 1.2 (over TCP) and DTLS 1.2 (over UDP) with pre-shared keys, as HART-IP version 2 secures
// its sessions, with the cipher suites its clients offer: PSK-AES128-GCM-SHA256,
// PSK-AES128-CBC-SHA256 and PSK-AES128-CCM. A channel does no I/O of its own: the socket loop
// hands it what arrived and sends what it gives back, so that one thread serves every peer
// without blocking.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/key_file.h"

namespace hartip {

enum class SecureTransport : std::uint8_t { Tls, Dtls };

// Whether bytes that begin a stream or a datagram are a (D)TLS handshake record rather than a
// HART-IP message (whose first byte is its version).
bool StartsHandshake(std::span<const std::uint8_t> bytes);
// Whether a datagram is a DTLS record of any kind: its version's first byte is 254, where a
// HART-IP message has its type.
bool IsDtlsRecord(std::span<const std::uint8_t> bytes);

// The settings every channel of one kind shares: the server's keys, or a client's identity and
// key.
class SecureContext {
 public:
  static std::unique_ptr<SecureContext> Server(SecureTransport transport,
                                               std::shared_ptr<const PskKeys> keys);
  static std::unique_ptr<SecureContext> Client(SecureTransport transport, std::string identity,
                                               std::vector<std::uint8_t> key);
  ~SecureContext();
  SecureContext(const SecureContext&) = delete;
  SecureContext& operator=(const SecureContext&) = delete;

  SecureTransport transport() const { return transport_; }
  bool server() const { return server_; }

 private:
  friend class SecureChannel;
  SecureContext(SecureTransport transport, bool server);

  struct Native;
  std::unique_ptr<Native> native_;
  SecureTransport transport_;
  bool server_;
};

class SecureChannel {
 public:
  enum class State : std::uint8_t { Handshaking, Open, Failed, Closed };

  // `peer` names the peer (its address and port): DTLS's cookie is made from it.
  SecureChannel(SecureContext& context, const std::string& peer);
  ~SecureChannel();
  SecureChannel(const SecureChannel&) = delete;
  SecureChannel& operator=(const SecureChannel&) = delete;

  // Bytes from the peer: a piece of the TCP stream, or one whole datagram.
  void Receive(std::span<const std::uint8_t> bytes);
  // Drives the handshake, then reads what the peer sent: each record's plain bytes (over TLS
  // the pieces of one stream; over DTLS one message each).
  State Pump(std::vector<std::vector<std::uint8_t>>& plain);
  // Encrypts plain bytes for the peer; false once the channel is not open.
  bool Send(std::span<const std::uint8_t> plain);
  // Starts the handshake of a client.
  void Connect();
  // Says goodbye (close_notify), to be sent like anything else.
  void Close();

  // What is to go to the peer: a piece of the stream (TLS) ...
  std::vector<std::uint8_t> TakeStream();
  // ... or datagrams of at most `mtu` bytes (DTLS).
  std::vector<std::vector<std::uint8_t>> TakeDatagrams(std::size_t mtu = kDatagramMtu);

  State state() const { return state_; }
  // Why the handshake or the channel failed: an alert or a reason, never a key.
  const std::string& failure() const { return failure_; }
  // The identity the client gave (a server's channel), once it gave one.
  const std::string& identity() const { return identity_; }
  bool unknown_identity() const { return unknown_identity_; }
  std::string cipher() const;
  // DTLS: when a handshake flight is due again (lost datagrams); nothing when none waits.
  std::optional<std::chrono::milliseconds> RetransmitIn() const;
  void Retransmit();

  static constexpr std::size_t kDatagramMtu = 1200;

 private:
  struct Native;
  friend struct SecureContext::Native;
  void Fail(const std::string& why);
  void Handshake();

  std::unique_ptr<Native> native_;
  SecureContext& context_;
  State state_ = State::Handshaking;
  std::string failure_;
  std::string identity_;
  bool unknown_identity_ = false;
};

}  // namespace hartip
