/*
 * Keeps the latest ended sessions in memory and answers read-audit-log requests by packing them,
 * followed by the still-open sessions, into big-endian records. Add hands each ended session to
 * the optional sink first, then appends it to a deque capped at kKept, dropping the oldest. Read
 * clamps the asked range to what exists and to what fits in the reply's room, and sets
 * kSetToNearestValue whenever it gives fewer records than asked.
 */
#include "tools/hartio/hartip/audit_log.h"

#include <algorithm>
#include <chrono>

#include "tools/hartio/hartip/hartip_message.h"

namespace hartip {
namespace {

void PutBigEndian(std::uint64_t value, std::size_t bytes, std::vector<std::uint8_t>& out) {
  // Most significant byte first: 0x1396 in 2 bytes gives 0x13 then 0x96.
  for (std::size_t i = bytes; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutRecord(const SessionRecord& record, std::vector<std::uint8_t>& out) {
  // Only one address slot holds the client: the 4-byte IPv4 slot when not v6, otherwise the
  // 16-byte IPv6 slot, with the other slot zeroed. Times are cast to unsigned, so kStillOpen goes
  // out as eight 0xFF bytes.
  const std::size_t v4 = record.client.v6 ? 0 : 4;
  for (std::size_t i = 0; i < 4; ++i) out.push_back(i < v4 ? record.client.address[i] : 0);
  for (std::size_t i = 0; i < 16; ++i)
    out.push_back(record.client.v6 ? record.client.address[i] : 0);
  PutBigEndian(record.client.port, 2, out);
  PutBigEndian(record.server_port, 2, out);
  PutBigEndian(static_cast<std::uint64_t>(record.start), 8, out);
  PutBigEndian(static_cast<std::uint64_t>(record.end), 8, out);
  PutBigEndian(record.status, 2, out);
  PutBigEndian(record.start_changes, 2, out);
  PutBigEndian(record.end_changes, 2, out);
  PutBigEndian(record.publishes, 4, out);
  PutBigEndian(record.requests, 4, out);
  PutBigEndian(record.responses, 4, out);
}

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

AuditLog::AuditLog(WallClock clock, std::vector<SessionRecord> earlier)
    : clock_(clock ? std::move(clock) : WallClock(&SystemSeconds)), started_(clock_()) {
  // E.g. 200 earlier records skip 72 and keep the newest 128.
  const std::size_t skip = earlier.size() > kKept ? earlier.size() - kKept : 0;
  records_.assign(std::make_move_iterator(earlier.begin() + static_cast<std::ptrdiff_t>(skip)),
                  std::make_move_iterator(earlier.end()));
}

void AuditLog::Add(SessionRecord record) {
  // The sink sees the record before it is moved into the deque.
  if (sink_) sink_(record);
  records_.push_back(std::move(record));
  if (records_.size() > kKept) records_.pop_front();
}

AuditLog::Reply AuditLog::Read(std::span<const std::uint8_t> request,
                               std::span<const SessionRecord> open, std::size_t room) const {
  Reply reply;
  const std::size_t total = records_.size() + open.size();
  std::size_t first = request.size() > 0 ? request[0] : 0;
  std::size_t count = request.size() > 1 ? request[1] : 0;
  // Asked past the end: the last record, with the warning (an empty log gives none).
  if (first >= total && total > 0) {
    first = total - 1;
    count = 1;
    reply.status = status::kSetToNearestValue;
  } else if (total == 0) {
    first = 0;
    if (count > 0) reply.status = status::kSetToNearestValue;
    count = 0;
  }
  // E.g. 10 records, first 8, count 5: count becomes 2.
  if (first + count > total) {
    count = total - first;
    reply.status = status::kSetToNearestValue;
  }
  // E.g. room 1000: (1000 - 22) / 58 = 16 records. A room of 22 or less fits none.
  const std::size_t fits =
      room > kAuditSummarySize ? (room - kAuditSummarySize) / kAuditRecordSize : 0;
  if (count > fits) {
    count = fits;
    reply.status = status::kSetToNearestValue;
  }
  std::vector<std::uint8_t>& body = reply.body;
  body.push_back(static_cast<std::uint8_t>(first));
  body.push_back(static_cast<std::uint8_t>(count));
  PutBigEndian(static_cast<std::uint64_t>(started_), 8, body);
  // The keys are read once, at start: security last changed then.
  PutBigEndian(static_cast<std::uint64_t>(started_), 8, body);
  PutBigEndian(0, 2, body);  // no syslog server, so none of its troubles
  PutBigEndian(kAuditRecordSize, 2, body);
  for (std::size_t i = first; i < first + count; ++i) {
    // Indices past the ended records select the open sessions.
    PutRecord(i < records_.size() ? records_[i] : open[i - records_.size()], body);
  }
  return reply;
}

}  // namespace hartip
