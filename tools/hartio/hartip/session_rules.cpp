/*
 * Applies the session rules: the inactivity timer to grant, which versions a peer speaks, and the
 * status a session initiate or session message carries. NotServedReply chains these checks to
 * choose a NAK, a refusal, or no reply for a message header.
 */
#include "tools/hartio/hartip/session_rules.h"

#include <algorithm>

namespace hartip {
namespace {

// A type value outside these five enumerators falls out of the switch and counts as unknown.
bool KnownType(MessageType type) {
  switch (type) {
    case MessageType::Request:
    case MessageType::Response:
    case MessageType::Publish:
    case MessageType::Error:
    case MessageType::Nak:
      return true;
  }
  return false;
}

}  // namespace

// A zero request on a stream keeps no timer; any other request is clamped, e.g. 50 ms with least
// 100 ms grants 100 ms with kSetToNearestValue.
GrantedTimer GrantInactivity(std::uint32_t asked_ms, bool stream, std::chrono::milliseconds least,
                             std::chrono::milliseconds most) {
  const std::chrono::milliseconds asked(asked_ms);
  if (asked_ms == 0 && stream) return {asked, status::kSuccess};
  const std::chrono::milliseconds granted = std::clamp(asked, least, most);
  return {granted, granted == asked ? status::kSuccess : status::kSetToNearestValue};
}

// True only from kVersion up to served, so a server that serves kVersion speaks just that one.
bool Speaks(std::uint8_t version, std::uint8_t served) {
  return version >= kVersion && version <= served;
}

std::uint8_t ReplyVersion(std::uint8_t asked, std::uint8_t served) {
  return Speaks(asked, served) ? asked : served;
}

std::uint8_t InitiateStatus(std::uint8_t version, std::uint8_t served,
                            const GrantedTimer& granted) {
  return Speaks(version, served) ? granted.status : status::kVersionNotSupported;
}

bool Served(MessageId id) {
  switch (id) {
    case MessageId::SessionInitiate:
    case MessageId::SessionClose:
    case MessageId::KeepAlive:
    case MessageId::PassThrough:
    case MessageId::DirectPdu:
    case MessageId::ReadAuditLog:
      return true;
  }
  return false;
}

// These three are not refused for their version in NotServedReply.
bool ActsInAnyVersion(MessageId id) {
  return id == MessageId::SessionInitiate || id == MessageId::SessionClose ||
         id == MessageId::KeepAlive;
}

std::uint8_t SessionMessageStatus(std::uint8_t version, std::uint8_t served) {
  return Speaks(version, served) ? status::kSuccess : status::kVersionNotSupported;
}

std::optional<std::vector<std::uint8_t>> NotServedReply(const Header& header, std::uint8_t served) {
  const std::uint8_t version = ReplyVersion(header.version, served);
  // An unknown type gets a NAK before any version check.
  if (!KnownType(header.type)) {
    return EncodeMessage(MessageType::Nak, header.id, status::kNotImplemented, header.sequence, {},
                         version);
  }
  // Known types other than requests get no answer at all.
  if (header.type != MessageType::Request) return std::nullopt;
  if (!Speaks(header.version, served) && !ActsInAnyVersion(header.id)) {
    return EncodeMessage(MessageType::Response, header.id, status::kVersionNotSupported,
                         header.sequence, {}, version);
  }
  if (!Served(header.id)) {
    return EncodeMessage(MessageType::Response, header.id, status::kNotImplemented, header.sequence,
                         {}, version);
  }
  return std::nullopt;
}

}  // namespace hartip
