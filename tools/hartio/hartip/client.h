#pragma once

// The host's end of HART-IP: one session with a server over UDP or TCP, with a bounded wait and
// a bounded number of tries for every request. A secured session (version 2) runs through TLS,
// started after the session initiate as the public clients do, or through DTLS, started before
// it. Replies are matched to requests by message id
// and sequence number; a late reply to an earlier try is passed over. What the server publishes
// to the session (burst frames of the devices it subscribed to) arrives among the replies and
// goes to the session's burst listener.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/endpoint.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/hartio/hartip/secure_channel.h"
#include "tools/hartio/hartip/socket.h"
#include "tools/hartio/wire/frame.h"

namespace hartip {

class DatagramBatch;

struct ClientOptions {
  Transport transport = Transport::Udp;
  std::string host = "127.0.0.1";
  std::uint16_t port = kDefaultPort;
  std::chrono::milliseconds timeout{1000};  // the wait for each reply
  int retries = 2;                          // tries after the first, when no reply comes
  std::uint32_t inactivity_ms = 60'000;     // the inactivity close timer asked for
  std::uint8_t polling_address = 0;         // where the device is asked for its identity
  // A device behind a gateway chosen by its device id or by its tag (at most one of them).
  std::optional<std::uint32_t> device_id;
  std::string tag;
  std::string pcap_path;  // empty: no capture
  CaptureNotes capture_notes;
  // Version 2, secured with the key of `identity` from the key file `keys_path` (an empty
  // identity: the file's only one).
  bool secure = false;
  std::string identity;
  std::string keys_path;
  // With `secure`: use a server that speaks version 1 only, in the clear, rather than fail.
  bool allow_v1 = false;
};

class Client {
 public:
  // Connects and initiates a session. Throws wire::LinkError when that fails.
  explicit Client(const ClientOptions& options);
  // Closes the session, waiting for the server's answer at most one timeout.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Sends one request and returns the response with the same id and sequence number. A session
  // left idle for more than half its timer is kept alive first, one idle past its timer opened
  // again. Throws wire::LinkError after the last try, or when the response's status is not
  // success.
  Message Request(MessageId id, std::span<const std::uint8_t> body, const std::string& what);
  // As Request, with `tries` tries at most; nothing when none of them is answered.
  std::optional<Message> TryRequest(MessageId id, std::span<const std::uint8_t> body,
                                    const std::string& what, int tries);

  // Each burst frame published to the session goes to `listener`, on the thread that waits for a
  // reply or listens; published messages that carry no burst frame are passed over (and
  // counted). Without a listener they are passed over too.
  using BurstListener = std::function<void(const wire::Frame& burst)>;
  void OnBurst(BurstListener listener) { burst_listener_ = std::move(listener); }
  // Waits until `deadline` for published messages without sending a request, keeping the session
  // alive meanwhile. With `gather`, it wakes once a gather and takes whatever came meanwhile at
  // once, rather than once a message: a steady stream of publishes costs a wake-up a gather.
  // Throws wire::LinkError when the link fails.
  void Listen(std::chrono::steady_clock::time_point deadline,
              std::chrono::milliseconds gather = std::chrono::milliseconds(0));
  // How many sessions the client has opened: a new one when the server ended the last. What
  // belongs to a session (a subscription) is gone with it.
  std::uint64_t sessions_opened() const { return sessions_opened_; }
  // Published messages that carried no readable burst frame.
  std::uint64_t unreadable_publishes() const { return unreadable_publishes_; }

  const Endpoint& server() const { return server_; }
  const ClientOptions& options() const { return options_; }
  std::chrono::milliseconds inactivity() const { return inactivity_; }
  // "127.0.0.1:5094 (UDP)", "127.0.0.1:5094 (TLS)"
  std::string Where() const;
  // The version the session speaks: 2 when it is secured.
  std::uint8_t version() const { return version_; }
  // "3 tries of 1000 ms"
  std::string Tries(int tries) const;

 private:
  void Open();
  void Connect();
  // Over TCP, TLS starts after a session initiate in the clear; over UDP, DTLS before it.
  void Initiate();
  void Handshake();
  void FallBackToVersion1(const std::string& why);
  void SendBytes(std::span<const std::uint8_t> bytes);
  void Flush();
  // Bytes from the socket (a piece of the stream, or a datagram); nothing at the deadline.
  std::optional<std::vector<std::uint8_t>> ReceiveBytes(
      std::chrono::steady_clock::time_point deadline);
  std::optional<Message> NextMessage();
  void KeepSessionAlive();
  Message Exchange(MessageId id, std::span<const std::uint8_t> body, const std::string& what,
                   int tries);
  std::optional<Message> TryExchange(MessageId id, std::span<const std::uint8_t> body,
                                     const std::string& what, int tries);
  void Send(const std::vector<std::uint8_t>& message);
  std::optional<Message> Receive(std::chrono::steady_clock::time_point deadline);
  // Takes every message that waits now, without waiting; a published one is handed on, any
  // other passed over.
  void TakeWaiting();
  // True when `message` was published to the session (and is handed on); false for any other.
  bool TakePublished(const Message& message);

  ClientOptions options_;
  Endpoint server_;
  Endpoint local_;
  Socket socket_;
  std::vector<std::uint8_t> received_;               // the buffer each read goes to
  std::vector<std::uint8_t> stream_;                 // TCP bytes not yet cut into a message
  std::deque<std::vector<std::uint8_t>> datagrams_;  // UDP messages not yet read
  std::unique_ptr<DatagramBatch> batch_;             // plain UDP, while listening
  std::unique_ptr<SecureContext> context_;           // secured sessions
  std::unique_ptr<SecureChannel> channel_;
  std::uint8_t version_ = kVersion;
  std::unique_ptr<PcapWriter> capture_;
  std::uint16_t sequence_ = 0;
  std::chrono::milliseconds inactivity_{0};
  std::chrono::steady_clock::time_point last_activity_;
  BurstListener burst_listener_;
  std::uint64_t sessions_opened_ = 0;
  std::uint64_t unreadable_publishes_ = 0;
};

}  // namespace hartip
