// HART-IP in the Windows ddhost: its sockets, its signals and its server loop are the POSIX
// platform's, so the Windows build has no network link and no server. The link and `serve` stay
// on the command line and fail with a clear reason; everything else of ddhost is unchanged.

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "tools/ddhost/device/hart_link.h"
#include "tools/ddhost/hartip/client.h"
#include "tools/ddhost/hartip/pcap_writer.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/serve.h"

namespace {
constexpr const char* kUnavailable = "HART-IP is not available in the Windows build";
}  // namespace

namespace hartip {

Client::Client(const ClientOptions& options) : options_(options) {
  throw device::LinkError(kUnavailable);
}
Client::~Client() = default;
Message Client::Request(MessageId, std::span<const std::uint8_t>, const std::string&) {
  throw device::LinkError(kUnavailable);
}
std::optional<Message> Client::TryRequest(MessageId, std::span<const std::uint8_t>,
                                          const std::string&, int) {
  throw device::LinkError(kUnavailable);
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

namespace ddhost {

void Serve(Session&, const hartip::ServerOptions&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kUnavailable);
}

void ServePlant(const ModuleChoice&, const DeviceStateOptions&, const std::vector<PlantDevice>&,
                const hartip::ServerOptions&, std::ostream&) {
  throw UsageError(std::string("serve: ") + kUnavailable);
}

}  // namespace ddhost
