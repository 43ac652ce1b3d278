#pragma once

// A device reached over HART-IP, as the host's HART link: a session with the server, and the
// device at the polling address behind it (or, behind a server of many devices, the one with a
// device id or a tag), reached by its long address once it has told its identity.

#include <string>

#include "tools/hartio/hartip/client.h"
#include "tools/hartio/hartip/device_url.h"
#include "tools/hartio/links/addressed_device.h"

namespace hartip {

class HartIpLink : public links::AddressedDevice {
 public:
  // Opens the session and reads the device's identity. Throws wire::LinkError.
  explicit HartIpLink(const ClientOptions& options);
};

}  // namespace hartip
