#pragma once

// Whatever answers a host's HART requests: the simulated device in the same process, or a device
// reached over a network. The host hands over a command number and the request's data bytes and
// gets the reply's data bytes back.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace wire {

// The link itself failed: no answer within its time and tries, a refused connection, a reply
// that cannot be read. The text says what happened, for the person at the host.
class LinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HartLink {
 public:
  virtual ~HartLink() = default;
  // The reply's data bytes, beginning with the response code and the device status; nothing when
  // the device stays silent. Throws LinkError when the link fails.
  virtual std::optional<std::vector<std::uint8_t>> Answer(
      std::int32_t command, std::span<const std::uint8_t> request) = 0;
};

}  // namespace wire
