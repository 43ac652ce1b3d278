#pragma once

// How the server meets what clients written by others ask of it (docs/hart-ip.md): the
// inactivity close timer it grants, the status of a session initiate's response, and the bare
// header that answers a message it does not serve, so that no client waits out its time-out.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/hartio/hartip/hartip_message.h"

namespace hartip {

struct GrantedTimer {
  // Zero: no inactivity timer (a TCP session then lasts as long as its connection).
  std::chrono::milliseconds inactivity{0};
  std::uint8_t status = status::kSuccess;
};

// The timer asked for when it lies within [least, most]; 0 on TCP as asked (no timer); any other
// value the nearest limit, with status 8 "set to nearest value".
GrantedTimer GrantInactivity(std::uint32_t asked_ms, bool stream, std::chrono::milliseconds least,
                             std::chrono::milliseconds most);

// Whether the server speaks `version`: every version from 1 to the one it serves.
bool Speaks(std::uint8_t version, std::uint8_t served);
// The version a response carries: the request's when the server speaks it, else the server's.
std::uint8_t ReplyVersion(std::uint8_t asked, std::uint8_t served);

// The response's status: a version the server does not speak is a warning of its own, which
// stands before the timer's.
std::uint8_t InitiateStatus(std::uint8_t version, std::uint8_t served, const GrantedTimer& granted);

// The messages that manage a session act whatever version their header gives, so that a client
// that stays in another version than the server's can still keep its session alive and close it
// (the response carries the server's version and status 14 as a warning, as an initiate does).
bool ActsInAnyVersion(MessageId id);
std::uint8_t SessionMessageStatus(std::uint8_t version, std::uint8_t served);

// The answer to a message the server does not serve: a request with another version than the
// server's (outside the messages that manage a session) gets status 14; a request
// with an id the server does not serve status 64; a message of an unknown type a NAK with
// status 64. Responses, publish, error and NAK messages are never answered, so that two peers
// cannot answer each other for ever. Nothing when the message is one the server serves.
std::optional<std::vector<std::uint8_t>> NotServedReply(const Header& header, std::uint8_t served);

// Whether the server serves messages with this id.
bool Served(MessageId id);

}  // namespace hartip
