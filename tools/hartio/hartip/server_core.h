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

// Who sent a message. A session belongs to `key`: one UDP address and port, or one TCP
// connection. `address` is the peer's IP address alone, the unit of the per-address share.
struct Peer {
  std::string key;
  std::string address;
  bool stream = false;  // a TCP connection: its session may do without an inactivity timer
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
};
inline constexpr std::size_t kDropReasons = 9;

std::string_view Describe(Drop drop);

struct CoreReply {
  std::vector<std::uint8_t> message;  // empty: nothing goes back
  Drop drop = Drop::None;
  bool session_ended = false;  // a session close: the connection, if any, ends after the reply
  bool initiate = false;       // the message was a session initiate (granted or refused)
};

class ServerCore {
 public:
  using Clock = std::chrono::steady_clock;

  ServerCore(wire::FrameResponder& responder, CoreLimits limits);

  // One message from `peer`.
  CoreReply Handle(const Peer& peer, std::span<const std::uint8_t> bytes, Clock::time_point now);

  // Ends every session whose inactivity timer has run out and returns their peers' keys.
  std::vector<std::string> Expire(Clock::time_point now);
  // When the next session runs out; nothing without sessions.
  std::optional<Clock::time_point> NextExpiry() const;
  // The peer went away (its TCP connection closed): its session ends.
  void Forget(const std::string& key);

  bool HasSession(const std::string& key) const;
  std::size_t SessionCount() const { return sessions_.size(); }
  std::size_t SessionsFrom(const std::string& address) const;
  const CoreLimits& limits() const { return limits_; }

 private:
  struct Session {
    std::string address;
    std::chrono::milliseconds inactivity{0};  // zero: no timer
    Clock::time_point last_activity;
  };

  CoreReply Initiate(const Peer& peer, const Message& request, Clock::time_point now);
  CoreReply PassThrough(const Message& request);

  wire::FrameResponder& responder_;
  CoreLimits limits_;
  std::map<std::string, Session> sessions_;  // by peer key
};

}  // namespace hartip
