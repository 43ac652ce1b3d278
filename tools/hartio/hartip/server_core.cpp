/*
 * Decides, for each HART-IP message a transport hands in, what the server answers, and keeps the
 * sessions, keyed by the peer's key, with their audit records. Handle decodes the message, answers
 * unserved versions, drops what is not a request, keeps clear text away from secured sessions,
 * then routes session initiation to Initiate, a close to End, and everything else to InSession,
 * which answers keep-alives, audit reads, direct PDUs and pass-through frames. The result is a
 * CoreReply: a message or a drop reason, with flags telling the transport to cut, start a
 * handshake or note an ended session. The server drives the timers through Expire, NextExpiry and
 * Publish and ends sessions through Forget and EndAll, and every session that ends passes through
 * End, which files its record in the audit log.
 */
#include "tools/hartio/hartip/server_core.h"

#include <algorithm>

#include "tools/hartio/hartip/direct_pdu.h"
#include "tools/hartio/hartip/session_rules.h"
#include "tools/hartio/wire/frame_answer.h"
#include "tools/hartio/wire/response_codes.h"

namespace hartip {
namespace {

// Silence::None falls out of the switch to Drop::None.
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

// Echoes the request's id and sequence number, so the client can match the reply to its request.
std::vector<std::uint8_t> Response(const Message& request, std::uint8_t status,
                                   std::span<const std::uint8_t> body, std::uint8_t version) {
  return EncodeMessage(MessageType::Response, request.header.id, status, request.header.sequence,
                       body, version);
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

// A value outside the enum gets "unknown".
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
    case Drop::InTheClear:
      return "in the clear for a secured session";
  }
  return "unknown";
}

ServerCore::ServerCore(wire::FrameResponder& responder, CoreLimits limits, CoreSecurity security,
                       AuditLog::WallClock wall_clock, std::vector<SessionRecord> earlier)
    : responder_(responder),
      limits_(limits),
      security_(security),
      audit_(std::move(wall_clock), std::move(earlier)) {}

// The order matters: the clear-text guard comes before SessionInitiate, so a peer with a secured
// session cannot renew it in the clear.
CoreReply ServerCore::Handle(const Peer& peer, std::span<const std::uint8_t> bytes,
                             Clock::time_point now) {
  const DecodedMessage decoded = DecodeMessage(bytes);
  if (decoded.error != MessageError::None) return Dropped(Drop::Malformed);
  const Message& request = decoded.message;
  // What the server does not serve gets a bare header with an error status, not silence.
  if (std::optional<std::vector<std::uint8_t>> refusal =
          NotServedReply(request.header, ServedVersion())) {
    return Answered(std::move(*refusal));
  }
  if (request.header.type != MessageType::Request) {
    return Dropped(Speaks(request.header.version, ServedVersion()) ? Drop::NotARequest
                                                                   : Drop::WrongVersion);
  }
  auto session = sessions_.find(peer.key);
  // A secured session takes nothing in the clear: over UDP anyone may send from its address. A
  // TCP connection that sends in the clear what should be its handshake is cut.
  if (session != sessions_.end() && !peer.secure &&
      (session->second.secure || session->second.awaits_security)) {
    CoreReply reply = Dropped(Drop::InTheClear);
    reply.cut = peer.stream && session->second.awaits_security;
    return reply;
  }
  if (request.header.id == MessageId::SessionInitiate) {
    CoreReply reply = Initiate(peer, request, now);
    reply.initiate = true;
    return reply;
  }
  if (session == sessions_.end()) return Dropped(Drop::NoSession);
  // Any request in a session restarts its inactivity timer, the keep-alive included and even one
  // whose frame is later dropped.
  session->second.last_activity = now;
  if (request.header.id == MessageId::SessionClose) {
    const std::uint8_t version = ReplyVersion(request.header.version, ServedVersion());
    // The session is gone before the reply is built; session_ended tells the transport it was
    // closed this way.
    End(session, SessionEnd::Closed);
    CoreReply reply = Answered(Response(
        request, SessionMessageStatus(request.header.version, ServedVersion()), {}, version));
    reply.session_ended = true;
    return reply;
  }
  // Tells the responder who is asking, named by whether the peer came in secured.
  responder_.Requester(peer.secure ? "HART-IP (secured)" : "HART-IP", peer.key);
  return InSession(session->second, request);
}

// Checks the body, then the host type, then the security rules, then the session limits, each
// refusal answered with its own status.
CoreReply ServerCore::Initiate(const Peer& peer, const Message& request, Clock::time_point now) {
  const std::uint8_t served = ServedVersion();
  const std::uint8_t version = ReplyVersion(request.header.version, served);
  const std::optional<SessionParameters> asked = DecodeSessionParameters(request.body);
  if (!asked) return Answered(Response(request, status::kTooFewDataBytes, {}, version));
  if (asked->host_type != kPrimaryHost && asked->host_type != kSecondaryHost) {
    return Answered(Response(request, status::kInvalidSelection, {}, version));
  }
  const bool in_clear = security_.keys && !peer.secure;
  // With keys, a clear-text initiate at kVersion is refused unless allow_v1 lets it in;
  // refused_in_clear lets the server count and log it.
  if (in_clear && version == kVersion && !security_.allow_v1) {
    CoreReply reply = Answered(Response(request, status::kAccessRestricted, {}, version));
    reply.refused_in_clear = true;
    return reply;
  }
  // A peer that initiates again (a client that lost track of its session) renews it. A new one
  // needs a free session, and one within its address's share, so that one host alone cannot
  // take every session from the others.
  auto existing = sessions_.find(peer.key);
  // A renewal bypasses the limits even when they are full. Example: max_sessions 4 with 4 open, a
  // new key gets kAllSessionsInUse while an existing key renews.
  if (existing == sessions_.end() &&
      (sessions_.size() >= limits_.max_sessions ||
       SessionsFrom(peer.address) >= limits_.max_sessions_per_address)) {
    return Answered(Response(request, status::kAllSessionsInUse, {}, version));
  }
  const GrantedTimer granted = GrantInactivity(asked->inactivity_ms, peer.stream,
                                               limits_.min_inactivity, limits_.max_inactivity);
  Session& session = existing != sessions_.end() ? existing->second : sessions_[peer.key];
  // A renewal keeps the record, its start time and transport; only timer, version and security are
  // taken afresh.
  if (existing == sessions_.end()) {
    session.address = peer.address;
    session.record.transport = peer.stream ? Transport::Tcp : Transport::Udp;
    session.record.client = peer.where;
    session.record.server_port = server_port_;
    session.record.start = audit_.Now();
    session.record.start_changes = static_cast<std::uint16_t>(responder_.ConfigurationChanges());
  }
  session.inactivity = granted.inactivity;
  session.last_activity = now;
  session.version = version;
  session.secure = peer.secure;
  // A version-2 or later initiate in the clear on a server with keys makes a session that waits
  // for its handshake; start_security tells the transport to begin it.
  session.awaits_security = in_clear && version >= kVersion2;
  // The insecure bit is only ever added, so a session once marked keeps it across renewals.
  if (!session.secure && !session.awaits_security) {
    session.record.status |= session_status::kInsecure;
  }
  SessionParameters answer = *asked;
  // The answer echoes the asked parameters with the inactivity time actually granted.
  answer.inactivity_ms = static_cast<std::uint32_t>(granted.inactivity.count());
  CoreReply reply =
      Answered(Response(request, InitiateStatus(request.header.version, served, granted),
                        EncodeSessionParameters(answer), version));
  reply.start_security = session.awaits_security;
  return reply;
}

// Keep-alives and audit reads are answered before the request counters and the responder are
// touched.
CoreReply ServerCore::InSession(Session& session, const Message& request) {
  const std::uint8_t version = ReplyVersion(request.header.version, ServedVersion());
  switch (request.header.id) {
    case MessageId::KeepAlive:
      return Answered(Response(
          request, SessionMessageStatus(request.header.version, ServedVersion()), {}, version));
    case MessageId::ReadAuditLog:
      return ReadAuditLog(request);
    default:
      break;
  }
  const std::uint32_t changes = responder_.ConfigurationChanges();
  ++session.record.requests;
  // While answering, the responder is pointed at this session's subscription, so burst settings
  // land on it; it is cleared right after.
  responder_.Serving(&session.subscription);
  CoreReply reply =
      request.header.id == MessageId::DirectPdu ? Direct(request) : PassThrough(request);
  responder_.Serving(nullptr);
  if (!reply.message.empty()) ++session.record.responses;
  // A change in the responder's configuration counter during the request marks the session as
  // having written.
  if (responder_.ConfigurationChanges() != changes) {
    session.record.status |= session_status::kWritesOccurred;
  }
  return reply;
}

CoreReply ServerCore::PassThrough(const Message& request) {
  const std::uint8_t version = ReplyVersion(request.header.version, ServedVersion());
  const wire::DecodedFrame decoded = wire::DecodeFrame(request.body);
  // Framing too short to read answers kTooFewDataBytes; a wrong check byte still goes to
  // AnswerFrame, flagged; any other error drops the message.
  switch (decoded.error) {
    case wire::FrameError::NoDelimiter:
    case wire::FrameError::Truncated:
    case wire::FrameError::DataPastEnd:
      return Answered(Response(request, status::kTooFewDataBytes, {}, version));
    case wire::FrameError::None:
    case wire::FrameError::WrongCheckByte:
      break;
    default:
      return Dropped(Drop::BadFrame);
  }
  wire::FrameAnswer answer = wire::AnswerFrame(responder_, decoded.frame,
                                               decoded.error == wire::FrameError::WrongCheckByte);
  if (!answer.reply) return Dropped(DropFor(answer.silence));
  return Answered(Response(request, status::kSuccess, wire::EncodeFrame(*answer.reply), version));
}

// Runs each command in turn and packs its answer, stopping at the first one that does not fit in
// one message.
CoreReply ServerCore::Direct(const Message& request) {
  const std::uint8_t version = ReplyVersion(request.header.version, ServedVersion());
  const std::optional<DirectPdu> asked = DecodeDirectPdu(request.body);
  if (!asked) return Answered(Response(request, status::kTooFewDataBytes, {}, version));
  if (!responder_.ChooseServerDevice()) return Dropped(Drop::NotAddressed);
  DirectPdu answer;
  answer.device_status = responder_.DeviceStatus();
  // room is the body space left after the message header and the device status.
  std::size_t room = kMaxMessageSize - kHeaderSize - kDirectStatusSize;
  for (const DirectCommand& command : asked->commands) {
    DirectCommand out{command.number, {}};
    if (command.number > 0xFF) {
      out.data = {wire::kCommandNotImplemented};
    } else {
      const std::optional<std::vector<std::uint8_t>> reply =
          responder_.Answer(static_cast<std::uint8_t>(command.number), command.data);
      // A command the device leaves unanswered (command 11 with another tag) has no entry.
      if (!reply || reply->empty()) continue;
      // The status the device gave with its latest reply is the message's.
      if (reply->size() >= wire::kStatusBytes) answer.device_status = (*reply)[1];
      // The reply's first byte is the command's response code; bytes from kStatusBytes on are its
      // data, and the status byte in between goes to the message-level device_status.
      out.data.push_back(reply->front());
      if (reply->size() > wire::kStatusBytes) {
        out.data.insert(out.data.end(), reply->begin() + wire::kStatusBytes, reply->end());
      }
    }
    // What does not fit is cut, with the warning that says so, and the commands after it are
    // not run.
    if (EncodedSize(out) > room) {
      // The data shrinks to room minus kDirectCommandHeader bytes, its first byte becoming the
      // truncation code; with room no larger than the header, no entry is added.
      out.data.resize(room > kDirectCommandHeader ? room - kDirectCommandHeader : 0);
      if (!out.data.empty()) out.data.front() = wire::kResponseTruncated;
      if (!out.data.empty()) answer.commands.push_back(std::move(out));
      break;
    }
    room -= EncodedSize(out);
    answer.commands.push_back(std::move(out));
  }
  return Answered(Response(request, status::kSuccess, EncodeDirectPdu(answer), version));
}

// Open sessions are listed too, sorted by start, each with the current configuration counter as
// its end count, and the answer is held to one message's body.
CoreReply ServerCore::ReadAuditLog(const Message& request) {
  const std::uint8_t version = ReplyVersion(request.header.version, ServedVersion());
  if (request.body.size() < kAuditRequestSize) {
    return Answered(Response(request, status::kTooFewDataBytes, {}, version));
  }
  std::vector<SessionRecord> open;
  for (const auto& [key, each] : sessions_) {
    open.push_back(each.record);
    open.back().end_changes = static_cast<std::uint16_t>(responder_.ConfigurationChanges());
  }
  std::sort(open.begin(), open.end(),
            [](const SessionRecord& a, const SessionRecord& b) { return a.start < b.start; });
  const AuditLog::Reply reply = audit_.Read(request.body, open, kMaxMessageSize - kHeaderSize);
  return Answered(Response(request, reply.status, reply.body, version));
}

// The record is moved out and stamped before the session is erased, then filed in the audit log.
void ServerCore::End(Sessions::iterator session, SessionEnd how) {
  SessionRecord record = std::move(session->second.record);
  record.end = audit_.Now();
  record.end_changes = static_cast<std::uint16_t>(responder_.ConfigurationChanges());
  switch (how) {
    case SessionEnd::Closed:
      record.ending = "closed";
      break;
    case SessionEnd::TimedOut:
      record.ending = "timed out";
      record.status |= session_status::kTimedOut;
      break;
    case SessionEnd::ConnectionEnded:
      record.ending = "connection ended";
      break;
    case SessionEnd::Aborted:
      record.ending = "aborted";
      record.status |= session_status::kAborted;
      break;
    case SessionEnd::HandshakeFailed:
      record.ending = "handshake failed";
      // A failed handshake marks the record both aborted and badly initialized.
      record.status |= session_status::kAborted | session_status::kBadSessionInitialization;
      break;
    case SessionEnd::ServerStopped:
      record.ending = "server stopped";
      break;
  }
  sessions_.erase(session);
  audit_.Add(std::move(record));
}

// Returns the keys of the sessions it ended, so the server can drop their connections and DTLS
// peers.
std::vector<std::string> ServerCore::Expire(Clock::time_point now) {
  std::vector<std::string> ended;
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    const Session& session = it->second;
    // Inactivity 0 never expires. Example: 30 s granted, last activity at 100 s: at 130 s the
    // session ends, as the test is >=.
    if (session.inactivity.count() > 0 && now - session.last_activity >= session.inactivity) {
      ended.push_back(it->first);
      // The iterator moves on before End erases the entry it pointed to.
      const auto expired = it++;
      End(expired, SessionEnd::TimedOut);
    } else {
      ++it;
    }
  }
  return ended;
}

// The earliest of last_activity plus inactivity over the sessions that can expire; nothing when
// none can.
std::optional<ServerCore::Clock::time_point> ServerCore::NextExpiry() const {
  std::optional<Clock::time_point> next;
  for (const auto& [peer, session] : sessions_) {
    if (session.inactivity.count() == 0) continue;
    const Clock::time_point end = session.last_activity + session.inactivity;
    if (!next || end < *next) next = end;
  }
  return next;
}

// Only subscribed sessions that do not await their handshake receive bursts; bursts_ is cleared
// and filled afresh on each call.
std::vector<Publication> ServerCore::Publish(Clock::time_point now) {
  std::vector<Publication> publications;
  const auto subscribed = [](const Session& session) {
    return session.subscription.flags != 0 && !session.awaits_security;
  };
  const bool listened =
      std::any_of(sessions_.begin(), sessions_.end(),
                  [&](const Sessions::value_type& entry) { return subscribed(entry.second); });
  bursts_.clear();
  // A null target tells the responder that nobody listens, so no frames are collected.
  responder_.Bursts(now, listened ? &bursts_ : nullptr);
  if (bursts_.empty()) return publications;
  for (auto& [key, session] : sessions_) {
    if (!subscribed(session)) continue;
    for (const wire::Frame& frame : bursts_) {
      // Every burst goes to every subscribed session, numbered by that session's own counter: 2
      // sessions and 3 bursts give 6 messages, each counter rising by 3.
      publications.push_back(
          {key, session.record.transport == Transport::Tcp, session.record.client,
           EncodeMessage(MessageType::Publish, MessageId::PassThrough, status::kSuccess,
                         session.published++, wire::EncodeFrame(frame), session.version)});
      ++session.record.publishes;
    }
  }
  return publications;
}

// An unknown key is ignored, so transports may forget a peer that never had a session.
void ServerCore::Forget(const std::string& key, SessionEnd how) {
  const auto session = sessions_.find(key);
  if (session != sessions_.end()) End(session, how);
}

// Only a session awaiting its handshake is changed; otherwise nothing happens.
void ServerCore::Secured(const std::string& key) {
  const auto session = sessions_.find(key);
  if (session == sessions_.end() || !session->second.awaits_security) return;
  session->second.awaits_security = false;
  session->second.secure = true;
}

// Ends the first session until none is left, each filed as stopped by the server.
void ServerCore::EndAll() {
  while (!sessions_.empty()) End(sessions_.begin(), SessionEnd::ServerStopped);
}

bool ServerCore::AwaitsSecurity(const std::string& key) const {
  const auto session = sessions_.find(key);
  return session != sessions_.end() && session->second.awaits_security;
}

bool ServerCore::HasSession(const std::string& key) const {
  return sessions_.contains(key);
}

// Counts sessions by address for the per-address share in Initiate.
std::size_t ServerCore::SessionsFrom(const std::string& address) const {
  return static_cast<std::size_t>(
      std::count_if(sessions_.begin(), sessions_.end(),
                    [&](const auto& entry) { return entry.second.address == address; }));
}

}  // namespace hartip
