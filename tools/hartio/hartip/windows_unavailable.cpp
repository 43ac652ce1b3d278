// HART-IP in the Windows build: its sockets, its signals and its server loop are the POSIX
// platform's, so that build has no client, socket or capture file; these stand in for them and
// fail with a clear reason. The messages, the session rules and the server's protocol are
// portable and built as everywhere (tools/sources.cmake).

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/hartio/hartip/client.h"
#include "tools/hartio/hartip/key_file.h"
#include "tools/hartio/hartip/pcap_writer.h"
#include "tools/hartio/hartip/secure_channel.h"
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
void Client::Listen(std::chrono::steady_clock::time_point, std::chrono::milliseconds) {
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

// Nor keys, which only the server and the client use.
PskKeys ReadKeyFile(const std::string&) {
  throw std::runtime_error(kUnavailable);
}
PskKeys::~PskKeys() = default;
// The client holds a context, a channel and a batch of datagrams only once it has a socket: they
// are never made.
class DatagramBatch {};
struct SecureContext::Native {};
struct SecureChannel::Native {};
SecureContext::~SecureContext() = default;
SecureChannel::~SecureChannel() = default;

}  // namespace hartip
