#pragma once

// A device reached over HART-IP, as the host's HART link: a session with the server, and the
// device at the polling address behind it (or, behind a server of many devices, the one with a
// device id or a tag), reached by its long address once it has told its identity.

#include <string>

#include "tools/ddhost/hartip/client.h"
#include "tools/ddhost/link/addressed_device.h"

namespace hartip {

class HartIpLink : public links::AddressedDevice {
 public:
  // Opens the session and reads the device's identity. Throws device::LinkError.
  explicit HartIpLink(const ClientOptions& options);
};

// Reads `hartip://HOST[:PORT][?KEY=VALUE&...]` (keys: transport=udp|tcp, timeout=MS, retries=N,
// poll=N, id=N, tag=TAG). Throws std::invalid_argument saying what is wrong.
ClientOptions ParseDeviceUrl(const std::string& url);

}  // namespace hartip
