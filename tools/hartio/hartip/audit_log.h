#pragma once

// The server's audit log of HART-IP version 2 (message id 5): a record per session with the
// client's address and port, when the session began and ended, how it went (the status bits
// below), the device's configuration change count at both ends and the PDUs it carried. The
// latest records are kept in memory; a sink (audit_file.h) may keep each ended session's record
// too, and give the records it kept back at start, so that the log survives restarts.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/endpoint.h"

namespace hartip {

// The bits of a record's session status.
namespace session_status {
inline constexpr std::uint16_t kWritesOccurred = 0x0001;
inline constexpr std::uint16_t kBadSessionInitialization = 0x0002;
inline constexpr std::uint16_t kAborted = 0x0004;
inline constexpr std::uint16_t kTimedOut = 0x0008;
inline constexpr std::uint16_t kInsecure = 0x0010;
}  // namespace session_status

// A time of a record: seconds since 1970-01-01 UTC; kStillOpen for the end of an open session.
inline constexpr std::int64_t kStillOpen = -1;

struct SessionRecord {
  Transport transport = Transport::Udp;
  Endpoint client;
  std::uint16_t server_port = 0;
  std::int64_t start = 0;
  std::int64_t end = kStillOpen;
  std::uint16_t status = 0;
  std::uint16_t start_changes = 0;  // the device's configuration changes when the session began
  std::uint16_t end_changes = 0;    // ... and when it ended
  std::uint32_t publishes = 0;
  std::uint32_t requests = 0;   // pass-through and direct PDU requests
  std::uint32_t responses = 0;  // the answers to them
  std::string ending;           // how it ended: "closed", "timed out", ...

  friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// The request's body: the first record asked for and how many.
inline constexpr std::size_t kAuditRequestSize = 2;
// The response's body before its records: first record and count (1 byte each), the server's
// start and its last change of security (8 bytes each), the server status (2) and the size of
// one record (2).
inline constexpr std::size_t kAuditSummarySize = 22;
// One record: IPv4 address (4), IPv6 address (16), client port, server port (2 each), start and
// end (8 each), session status, configuration changes at start and end (2 each), then the
// counts of publish, request and response PDUs (4 each).
inline constexpr std::size_t kAuditRecordSize = 58;

class AuditLog {
 public:
  static constexpr std::size_t kKept = 128;
  using WallClock = std::function<std::int64_t()>;

  using Sink = std::function<void(const SessionRecord&)>;

  // `earlier`: records of sessions before this start, oldest first (the last kKept are kept).
  explicit AuditLog(WallClock clock = {}, std::vector<SessionRecord> earlier = {});

  std::int64_t Now() const { return clock_(); }
  // Where each ended session's record goes besides memory.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // An ended session.
  void Add(SessionRecord record);

  // The body of the response to a read-audit-log request, and its status: kSetToNearestValue when
  // fewer records than asked for are given (past the last one, or more than a message holds).
  // `open` are the sessions still open, listed after the ended ones.
  struct Reply {
    std::uint8_t status = 0;
    std::vector<std::uint8_t> body;
  };
  Reply Read(std::span<const std::uint8_t> request, std::span<const SessionRecord> open,
             std::size_t room) const;

  const std::deque<SessionRecord>& records() const { return records_; }
  std::int64_t started() const { return started_; }

 private:
  WallClock clock_;
  std::int64_t started_;
  std::deque<SessionRecord> records_;
  Sink sink_;
};

}  // namespace hartip
