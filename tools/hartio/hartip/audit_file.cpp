/*
 * Turns session records into tab-separated lines and back, and keeps those lines in a file.
 * FormatRecord writes the twelve fields that ParseRecord expects. AuditFile appends one line per
 * record through a stream it holds open from construction, and Load reads the whole file again
 * through a separate stream. A line that ParseRecord rejects does not stop Load; it is only
 * counted.
 */
#include "tools/hartio/hartip/audit_file.h"

#include "tools/shown_text/iso_time.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace hartip {
namespace {

// An open session's end is written "-".
std::string TimeOrOpen(std::int64_t seconds) {
  return seconds == kStillOpen ? "-" : ddhost::IsoTime(seconds);
}

// The inverse of TimeOrOpen: "-" gives kStillOpen, and any other text must read as an ISO time or
// the field fails.
std::optional<std::int64_t> ReadTimeOrOpen(const std::string& text) {
  if (text == "-") return kStillOpen;
  return ddhost::ReadIsoTime(text);
}

// "192.0.2.7:5094", "[2001:db8::1]:5094".
std::optional<Endpoint> ReadEndpoint(const std::string& text) {
  // The last colon splits host from port, so the colons inside a bracketed IPv6 address stay in
  // the host. An unbracketed IPv6 host is parsed as IPv4 and rejected.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = text.substr(0, colon);
  Endpoint endpoint;
  // "[]" alone has size 2, so it keeps its brackets and fails the IPv4 parse.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    endpoint.v6 = true;
  }
  if (inet_pton(endpoint.v6 ? AF_INET6 : AF_INET, host.c_str(), endpoint.address.data()) != 1) {
    return std::nullopt;
  }
  unsigned port = 0;
  char rest = 0;
  // The %c catches anything after the digits. "5094" makes sscanf return 1, "5094x" returns 2 and
  // an empty port returns EOF, so only a bare number up to 65535 passes.
  if (std::sscanf(text.c_str() + colon + 1, "%u%c", &port, &rest) != 1 || port > 0xFFFF) {
    return std::nullopt;
  }
  endpoint.port = static_cast<std::uint16_t>(port);
  return endpoint;
}

}  // namespace

std::string FormatRecord(const SessionRecord& record) {
  char status[8];
  // Written as 0x-prefixed hex, e.g. 0x0005 for writes plus aborted; ParseRecord reads it back in
  // base 16, which accepts the prefix.
  std::snprintf(status, sizeof status, "0x%04X", record.status);
  std::ostringstream line;
  line << TimeOrOpen(record.start) << '\t' << TimeOrOpen(record.end) << '\t'
       << (record.transport == Transport::Tcp ? "tcp" : "udp") << '\t' << record.client.ToString()
       << '\t' << record.server_port << '\t' << status << '\t' << record.requests << '\t'
       << record.responses << '\t' << record.publishes << '\t' << record.start_changes << '\t'
       << record.end_changes << '\t' << record.ending;
  return line.str();
}

std::optional<SessionRecord> ParseRecord(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.emplace_back(line.substr(at, tab == std::string_view::npos ? line.npos : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  // A line with a tab too many or too few fails here.
  if (fields.size() != 12) return std::nullopt;
  SessionRecord record;
  const std::optional<std::int64_t> start = ReadTimeOrOpen(fields[0]);
  const std::optional<std::int64_t> end = ReadTimeOrOpen(fields[1]);
  const std::optional<Endpoint> client = ReadEndpoint(fields[3]);
  if (!start || !end || !client || (fields[2] != "tcp" && fields[2] != "udp")) return std::nullopt;
  record.start = *start;
  record.end = *end;
  record.transport = fields[2] == "tcp" ? Transport::Tcp : Transport::Udp;
  record.client = *client;
  // fields[4..10] are the server port, the status (base 16), requests, responses, publishes and
  // the changes at start and end; each must be non-empty and read to its end.
  unsigned long numbers[7] = {};
  for (std::size_t i = 0; i < 7; ++i) {
    const std::string& text = fields[4 + i];
    char* rest = nullptr;
    numbers[i] = std::strtoul(text.c_str(), &rest, i == 1 ? 16 : 10);
    if (text.empty() || *rest != '\0') return std::nullopt;
  }
  // These four are 16-bit fields, so a larger value rejects the line instead of being cut down.
  if (numbers[0] > 0xFFFF || numbers[1] > 0xFFFF || numbers[5] > 0xFFFF || numbers[6] > 0xFFFF) {
    return std::nullopt;
  }
  record.server_port = static_cast<std::uint16_t>(numbers[0]);
  record.status = static_cast<std::uint16_t>(numbers[1]);
  record.requests = static_cast<std::uint32_t>(numbers[2]);
  record.responses = static_cast<std::uint32_t>(numbers[3]);
  record.publishes = static_cast<std::uint32_t>(numbers[4]);
  record.start_changes = static_cast<std::uint16_t>(numbers[5]);
  record.end_changes = static_cast<std::uint16_t>(numbers[6]);
  record.ending = fields[11];
  return record;
}

// Append mode creates the file if needed and puts every write at its end, so earlier sessions'
// lines stay.
AuditFile::AuditFile(std::string path) : path_(std::move(path)) {
  out_.open(path_, std::ios::app);
  if (!out_) throw std::runtime_error("cannot open the audit log " + path_ + " for appending");
}

std::vector<SessionRecord> AuditFile::Load() {
  std::vector<SessionRecord> records;
  std::ifstream in(path_);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    if (std::optional<SessionRecord> record = ParseRecord(line)) {
      records.push_back(std::move(*record));
    } else {
      // The count belongs to the object, so it grows over repeated Load calls.
      ++damaged_lines_;
    }
  }
  return records;
}

bool AuditFile::Append(const SessionRecord& record) {
  out_ << FormatRecord(record) << '\n';
  // The flush puts the line in the file at once; the stream's state then tells whether writing
  // worked.
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace hartip
