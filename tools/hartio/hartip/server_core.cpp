#include "tools/hartio/hartip/server_core.h"

#include <algorithm>

#include "tools/hartio/hartip/session_rules.h"
#include "tools/hartio/wire/frame_answer.h"

namespace hartip {
namespace {

Drop DropFor(wire::Silence silence) {
  switch (silence) {
    case wire::Silence::BadFrame:
      return Drop::BadFrame;
    case wire::Silence::NotAddressed:
      return Drop::NotAddressed;
    case wire::Silence::Chosen:
      return Drop::Silent;
    case wire::Silence::None:
      break;
  }
  return Drop::None;
}

std::vector<std::uint8_t> Response(const Message& request, std::uint8_t status,
                                   std::span<const std::uint8_t> body = {}) {
  return EncodeMessage(MessageType::Response, request.header.id, status, request.header.sequence,
                       body);
}

CoreReply Dropped(Drop drop) {
  CoreReply reply;
  reply.drop = drop;
  return reply;
}

CoreReply Answered(std::vector<std::uint8_t> message) {
  CoreReply reply;
  reply.message = std::move(message);
  return reply;
}

}  // namespace

std::string_view Describe(Drop drop) {
  switch (drop) {
    case Drop::None:
      return "answered";
    case Drop::Malformed:
      return "malformed message";
    case Drop::WrongVersion:
      return "unsupported version";
    case Drop::NotARequest:
      return "not a request";
    case Drop::UnknownId:
      return "unknown message id";
    case Drop::NoSession:
      return "no session";
    case Drop::BadFrame:
      return "no request frame";
    case Drop::NotAddressed:
      return "frame for another device";
    case Drop::Silent:
      return "the device stayed silent";
  }
  return "unknown";
}

ServerCore::ServerCore(wire::FrameResponder& responder, CoreLimits limits)
    : responder_(responder), limits_(limits) {}

CoreReply ServerCore::Handle(const Peer& peer, std::span<const std::uint8_t> bytes,
                             Clock::time_point now) {
  const DecodedMessage decoded = DecodeMessage(bytes);
  if (decoded.error != MessageError::None) return Dropped(Drop::Malformed);
  const Message& request = decoded.message;
  // What the server does not serve gets a bare header with an error status, not silence.
  if (std::optional<std::vector<std::uint8_t>> refusal = NotServedReply(request.header)) {
    return Answered(std::move(*refusal));
  }
  if (request.header.type != MessageType::Request) {
    return Dropped(request.header.version != kVersion ? Drop::WrongVersion : Drop::NotARequest);
  }

  if (request.header.id == MessageId::SessionInitiate) {
    CoreReply reply = Initiate(peer, request, now);
    reply.initiate = true;
    return reply;
  }
  const auto session = sessions_.find(peer.key);
  if (session == sessions_.end()) return Dropped(Drop::NoSession);
  session->second.last_activity = now;
  switch (request.header.id) {
    case MessageId::SessionClose: {
      sessions_.erase(session);
      CoreReply reply = Answered(Response(request, SessionMessageStatus(request.header.version)));
      reply.session_ended = true;
      return reply;
    }
    case MessageId::KeepAlive:
      return Answered(Response(request, SessionMessageStatus(request.header.version)));
    default:
      return PassThrough(request);
  }
}

CoreReply ServerCore::Initiate(const Peer& peer, const Message& request, Clock::time_point now) {
  const std::optional<SessionParameters> asked = DecodeSessionParameters(request.body);
  if (!asked) return Answered(Response(request, status::kTooFewDataBytes));
  if (asked->host_type != kPrimaryHost && asked->host_type != kSecondaryHost) {
    return Answered(Response(request, status::kInvalidSelection));
  }
  // A peer that initiates again (a client that lost track of its session) renews it. A new one
  // needs a free session, and one within its address's share, so that one host alone cannot
  // take every session from the others.
  if (!sessions_.contains(peer.key) &&
      (sessions_.size() >= limits_.max_sessions ||
       SessionsFrom(peer.address) >= limits_.max_sessions_per_address)) {
    return Answered(Response(request, status::kAllSessionsInUse));
  }
  const GrantedTimer granted = GrantInactivity(asked->inactivity_ms, peer.stream,
                                               limits_.min_inactivity, limits_.max_inactivity);
  sessions_[peer.key] = Session{peer.address, granted.inactivity, now};
  SessionParameters answer = *asked;
  answer.inactivity_ms = static_cast<std::uint32_t>(granted.inactivity.count());
  return Answered(Response(request, InitiateStatus(request.header.version, granted),
                           EncodeSessionParameters(answer)));
}

CoreReply ServerCore::PassThrough(const Message& request) {
  const wire::DecodedFrame decoded = wire::DecodeFrame(request.body);
  switch (decoded.error) {
    case wire::FrameError::NoDelimiter:
    case wire::FrameError::Truncated:
    case wire::FrameError::DataPastEnd:
      return Answered(Response(request, status::kTooFewDataBytes));
    case wire::FrameError::None:
    case wire::FrameError::WrongCheckByte:
      break;
    default:
      return Dropped(Drop::BadFrame);
  }
  wire::FrameAnswer answer = wire::AnswerFrame(responder_, decoded.frame,
                                               decoded.error == wire::FrameError::WrongCheckByte);
  if (!answer.reply) return Dropped(DropFor(answer.silence));
  return Answered(Response(request, status::kSuccess, wire::EncodeFrame(*answer.reply)));
}

std::vector<std::string> ServerCore::Expire(Clock::time_point now) {
  std::vector<std::string> ended;
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    const Session& session = it->second;
    if (session.inactivity.count() > 0 && now - session.last_activity >= session.inactivity) {
      ended.push_back(it->first);
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
  return ended;
}

std::optional<ServerCore::Clock::time_point> ServerCore::NextExpiry() const {
  std::optional<Clock::time_point> next;
  for (const auto& [peer, session] : sessions_) {
    if (session.inactivity.count() == 0) continue;
    const Clock::time_point end = session.last_activity + session.inactivity;
    if (!next || end < *next) next = end;
  }
  return next;
}

void ServerCore::Forget(const std::string& key) {
  sessions_.erase(key);
}

bool ServerCore::HasSession(const std::string& key) const {
  return sessions_.contains(key);
}

std::size_t ServerCore::SessionsFrom(const std::string& address) const {
  return static_cast<std::size_t>(
      std::count_if(sessions_.begin(), sessions_.end(),
                    [&](const auto& entry) { return entry.second.address == address; }));
}

}  // namespace hartip
