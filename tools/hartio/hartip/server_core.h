#pragma once

// The HART-IP server's protocol, apart from any socket: sessions by peer, their inactivity
// timers, and the answer (or silence) for each message a peer sends. The socket loop
// (server.h) cuts messages out of datagrams and streams and hands them here with the time;
// everything a peer sends is judged here, so the fuzz target can drive it directly.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/audit_log.h"
#include "tools/hartio/hartip/endpoint.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/frame_responder.h"

namespace hartip {

// Each peer address's share of a limit, unless set otherwise: a quarter of it, at least one.
constexpr std::size_t DefaultShare(std::size_t limit) {
  return limit >= 4 ? limit / 4 : 1;
}

inline constexpr std::size_t kDefaultMaxSessions = 16;

struct CoreLimits {
  std::size_t max_sessions = kDefaultMaxSessions;
  // Sessions at once from one IP address (UDP and TCP together), so that one host cannot hold
  // every session.
  std::size_t max_sessions_per_address = DefaultShare(kDefaultMaxSessions);
  std::chrono::milliseconds min_inactivity{100};
  std::chrono::milliseconds max_inactivity{600'000};
};

// What the server asks of a session's security. Without keys it speaks version 1 only, in the
// clear. With keys it speaks version 2: a session is secured by TLS or DTLS with a pre-shared
// key, started at once or after a session initiate in the clear; version-1 sessions in the
// clear are refused unless allowed.
struct CoreSecurity {
  bool keys = false;
  bool allow_v1 = false;
};

// Who sent a message. A session belongs to `key`: one UDP address and port, or one TCP
// connection. `address` is the peer's IP address alone, the unit of the per-address share.
struct Peer {
  std::string key;
  std::string address;
  bool stream = false;  // a TCP connection: its session may do without an inactivity timer
  bool secure = false;  // the message came through the peer's completed TLS or DTLS handshake
  Endpoint where;       // the peer's address and port, for the audit log
};

// Why a message got no answer; the counters of the server keep one count per reason.
enum class Drop : std::uint8_t {
  None,
  Malformed,     // the HART-IP framing is broken (see MessageError)
  WrongVersion,  // a version other than 1
  NotARequest,   // a response, publish, error or NAK sent to the server
  UnknownId,     // a message id the server does not serve
  NoSession,     // anything but a session initiate from a peer without a session
  BadFrame,      // a token-passing body whose frame is not a request this device reads
  NotAddressed,  // a frame for another device
  Silent,        // the device chose not to answer (command 11 with another tag)
  InTheClear,    // a message in the clear for a session that is (or is to be) secured
};
inline constexpr std::size_t kDropReasons = 10;

std::string_view Describe(Drop drop);

struct CoreReply {
  std::vector<std::uint8_t> message;  // empty: nothing goes back
  Drop drop = Drop::None;
  bool session_ended = false;  // a session close: the connection, if any, ends after the reply
  bool initiate = false;       // the message was a session initiate (granted or refused)
  // The session is granted in the clear and is to be secured: the peer's next bytes start a TLS
  // or DTLS handshake, and nothing else is taken from it until that is complete.
  bool start_security = false;
  bool refused_in_clear = false;  // a version-1 session initiate refused: keys are needed
  bool cut = false;               // the peer broke the rules of its session: end its connection
};

// How a session ended, for the audit log.
enum class SessionEnd : std::uint8_t {
  Closed,           // the client closed it
  TimedOut,         // its inactivity timer ran out
  ConnectionEnded,  // its TCP connection ended
  Aborted,          // the server cut it (broken framing, a client that would not read)
  HandshakeFailed,  // its TLS or DTLS handshake failed or did not finish in time
  ServerStopped,
};

// A message for one session's peer that no request asked for: a burst message published.
struct Publication {
  std::string key;
  bool stream = false;  // over the peer's TCP connection; else a datagram to `where`
  Endpoint where;
  std::vector<std::uint8_t> message;
};

class ServerCore {
 public:
  using Clock = std::chrono::steady_clock;

  ServerCore(wire::FrameResponder& responder, CoreLimits limits, CoreSecurity security = {},
             AuditLog::WallClock wall_clock = {}, std::vector<SessionRecord> earlier = {});

  // One message from `peer`.
  CoreReply Handle(const Peer& peer, std::span<const std::uint8_t> bytes, Clock::time_point now);

  // The burst messages due at `now`, as publish messages to every session that subscribed to
  // them; when the next falls due.
  std::vector<Publication> Publish(Clock::time_point now);
  std::optional<Clock::time_point> NextPublish() const { return responder_.NextBurst(); }

  // Ends every session whose inactivity timer has run out and returns their peers' keys.
  std::vector<std::string> Expire(Clock::time_point now);
  // When the next session runs out; nothing without sessions.
  std::optional<Clock::time_point> NextExpiry() const;
  // The peer went away (its TCP connection closed, or the server cut it): its session ends.
  void Forget(const std::string& key, SessionEnd how = SessionEnd::ConnectionEnded);
  // The peer's TLS or DTLS handshake is complete: its session (if one waits for it) is secured.
  void Secured(const std::string& key);
  // Every session ends, as the server stops.
  void EndAll();

  bool HasSession(const std::string& key) const;
  // Whether the peer's session waits for its handshake.
  bool AwaitsSecurity(const std::string& key) const;
  std::size_t SessionCount() const { return sessions_.size(); }
  std::size_t SessionsFrom(const std::string& address) const;
  const CoreLimits& limits() const { return limits_; }
  AuditLog& audit_log() { return audit_; }
  // The port the server listens on, for the audit log's records.
  void SetServerPort(std::uint16_t port) { server_port_ = port; }

 private:
  struct Session {
    std::string address;
    std::chrono::milliseconds inactivity{0};  // zero: no timer
    Clock::time_point last_activity;
    std::uint8_t version = kVersion;  // the version its responses carry
    bool secure = false;
    bool awaits_security = false;
    SessionRecord record;
    wire::ClientSubscription subscription;
    std::uint16_t published = 0;  // sequence number of the next publish message
  };
  using Sessions = std::map<std::string, Session>;

  std::uint8_t ServedVersion() const { return security_.keys ? kVersion2 : kVersion; }
  CoreReply Initiate(const Peer& peer, const Message& request, Clock::time_point now);
  CoreReply InSession(Session& session, const Message& request);
  CoreReply PassThrough(const Message& request);
  CoreReply Direct(const Message& request);
  CoreReply ReadAuditLog(const Message& request);
  void End(Sessions::iterator session, SessionEnd how);

  wire::FrameResponder& responder_;
  CoreLimits limits_;
  CoreSecurity security_;
  AuditLog audit_;
  std::uint16_t server_port_ = 0;
  Sessions sessions_;  // by peer key
  std::vector<wire::Frame> bursts_;
};

}  // namespace hartip
