#include "tools/hartio/hartip/session_rules.h"

#include <algorithm>

namespace hartip {
namespace {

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

GrantedTimer GrantInactivity(std::uint32_t asked_ms, bool stream, std::chrono::milliseconds least,
                             std::chrono::milliseconds most) {
  const std::chrono::milliseconds asked(asked_ms);
  if (asked_ms == 0 && stream) return {asked, status::kSuccess};
  const std::chrono::milliseconds granted = std::clamp(asked, least, most);
  return {granted, granted == asked ? status::kSuccess : status::kSetToNearestValue};
}

std::uint8_t InitiateStatus(std::uint8_t version, const GrantedTimer& granted) {
  return version != kVersion ? status::kVersionNotSupported : granted.status;
}

bool Served(MessageId id) {
  switch (id) {
    case MessageId::SessionInitiate:
    case MessageId::SessionClose:
    case MessageId::KeepAlive:
    case MessageId::PassThrough:
      return true;
  }
  return false;
}

bool ActsInAnyVersion(MessageId id) {
  return id == MessageId::SessionInitiate || id == MessageId::SessionClose ||
         id == MessageId::KeepAlive;
}

std::uint8_t SessionMessageStatus(std::uint8_t version) {
  return version != kVersion ? status::kVersionNotSupported : status::kSuccess;
}

std::optional<std::vector<std::uint8_t>> NotServedReply(const Header& header) {
  if (!KnownType(header.type)) {
    return EncodeMessage(MessageType::Nak, header.id, status::kNotImplemented, header.sequence, {});
  }
  if (header.type != MessageType::Request) return std::nullopt;
  if (header.version != kVersion && !ActsInAnyVersion(header.id)) {
    return EncodeMessage(MessageType::Response, header.id, status::kVersionNotSupported,
                         header.sequence, {});
  }
  if (!Served(header.id)) {
    return EncodeMessage(MessageType::Response, header.id, status::kNotImplemented, header.sequence,
                         {});
  }
  return std::nullopt;
}

}  // namespace hartip
