#pragma once

// A HART device (the simulated one, or one behind a network link) as the device end of our host's
// method runs: each send of a method body becomes one byte exchange with the device, encoded by the
// data items of the command's definition and the wire types of their variables, exactly as
// ddhost's own transfers are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "refhost/device_link.h"
#include "refhost/model.h"
#include "tools/hartio/wire/hart_link.h"

namespace device {

// The communication status of an exchange that did not complete: the host had no definition for
// the command, the request could not be encoded, the device stayed silent or its reply could not
// be decoded.
inline constexpr std::int32_t kNoAnswer = 1;

// What became of one exchange, for a host that explains the run afterwards.
struct ExchangeRecord {
  std::int32_t command = 0;
  std::int32_t transaction = 0;
  std::string name;  // the command item's name; empty without a definition
  std::int32_t operation = 0;
  std::int32_t communication_status = 0;
  std::int32_t response_code = 0;
  std::uint8_t device_status = 0;
  bool forced = false;  // answered with a forced response code, not by the device
  std::string problem;  // why the exchange did not complete; empty when it did
  // The values the request carried (no constants, index or info items).
  std::vector<std::string> carried;
};

class MethodLink final : public refhost::DeviceLink {
 public:
  // `host` is the host's model, which gives the request's variables their wire types.
  MethodLink(wire::HartLink& device, refhost::Model& host) : device_(&device), host_(&host) {}

  refhost::DeviceReply Exchange(const refhost::DeviceRequest& request) override;

  // The next exchange is not passed to the device: it is answered with this response code, the
  // device status the host last received and no values (a test of how a method meets a
  // refusal).
  void ForceNextResponseCode(std::int32_t code) { forced_ = code; }

  const std::vector<ExchangeRecord>& records() const { return records_; }

 private:
  wire::HartLink* device_;
  refhost::Model* host_;
  std::optional<std::int32_t> forced_;
  std::vector<ExchangeRecord> records_;
};

}  // namespace device
