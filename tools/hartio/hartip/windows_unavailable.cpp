// HART-IP in the Windows build: its sockets, its signals and its server loop are the POSIX
// platform's, so that build has no client, socket or capture file; these stand in for them and
// fail with a clear reason. The messages, the session rules and the server's protocol are
// portable and built as everywhere (tools/sources.cmake).

#include <span>
#include <string>
#include <vector>

#include "tools/hartio/hartip/client.h"
#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/hartio/wire/hart_link.h"

namespace {
constexpr const char* kUnavailable = "HART-IP is not available in the Windows build";
}  // namespace

namespace hartip {

Client::Client(const ClientOptions& options) : options_(options) {
  throw wire::LinkError(kUnavailable);
}
Client::~Client() = default;
Message Client::Request(MessageId, std::span<const std::uint8_t>, const std::string&) {
  throw wire::LinkError(kUnavailable);
}
std::optional<Message> Client::TryRequest(MessageId, std::span<const std::uint8_t>,
                                          const std::string&, int) {
  throw wire::LinkError(kUnavailable);
}
std::string Client::Where() const {
  return kUnavailable;
}
std::string Client::Tries(int) const {
  return kUnavailable;
}

// No socket is ever opened here.
void Socket::Close() {
  fd_ = -1;
}

// Nor a capture file: a client that holds a writer is never made.
PcapWriter::~PcapWriter() = default;

}  // namespace hartip
