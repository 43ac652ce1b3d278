#pragma once

// A device reached over HART-IP, as the host's HART link: it asks the device for its identity
// with command 0 in a short frame at the polling address, builds the long address from it, and
// from then on sends every command in a long frame addressed to the device.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/ddhost/device/hart_link.h"
#include "tools/ddhost/hartip/client.h"
#include "tools/ddhost/hartip/hart_frame.h"

namespace hartip {

class HartIpLink : public device::HartLink {
 public:
  // Opens the session and reads the device's identity. Throws device::LinkError.
  explicit HartIpLink(const ClientOptions& options);

  std::optional<std::vector<std::uint8_t>> Answer(std::int32_t command,
                                                  std::span<const std::uint8_t> request) override;

  // The device's long address, with the primary master's bit.
  const LongAddress& address() const { return address_; }
  Client& client() { return client_; }

 private:
  std::vector<std::uint8_t> Transact(const Frame& request);

  Client client_;
  LongAddress address_{};
};

// Reads `hartip://HOST[:PORT][?KEY=VALUE&...]` (keys: transport=udp|tcp, timeout=MS, retries=N,
// poll=N). Throws std::invalid_argument saying what is wrong.
ClientOptions ParseDeviceUrl(const std::string& url);

}  // namespace hartip
