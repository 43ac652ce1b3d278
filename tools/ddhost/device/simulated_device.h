#pragma once

// The simulated Tavorin 40: the default device of ddhost. It knows its commands and variables
// from the component, through its interfaces only: a host model of its own over its own values
// computes them, so it decodes each request by the same data items and wire types that the host
// encodes it with, refuses what a real device refuses and answers with the reply bytes of the
// command. Answering a request goes by concern: the transaction it is for
// (transaction_choice.h), the checks of a write (write_checks.h), the access lock
// (access_lock.h), what a particular command does besides (the handlers in
// simulated_device.cpp) and the reply's encoding (frame_codec.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dd_data_model.h"
#include "host/variant.h"
#include "refhost/model.h"
#include "tools/ddhost/device/device_request.h"
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/device/hart_link.h"
#include "tools/ddhost/device/refusals.h"

namespace device {

// Device status bit that every accepted write sets and command 38 clears.
inline constexpr std::uint8_t kConfigurationChanged = 64;

class SimulatedDevice : public HartLink {
 public:
  // A device in its factory configuration.
  explicit SimulatedDevice(host::IDDDataModel& component);

  // Every variable without a value.
  void Clear();
  void LoadFactoryConfiguration();
  // False for a variable the device does not have.
  bool Set(std::string_view name, host::Variant value);
  host::Variant Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // A variable's wire type as the component defines it; code -1 when it defines none.
  WireType TypeOf(std::string_view name);
  // The range the component gives a variable at the device's values; a side it gives none of is
  // missing.
  struct Range {
    std::optional<double> min;
    std::optional<double> max;
  };
  Range RangeOf(std::string_view name);
  // Every variable that holds a value, in registration order.
  std::vector<std::pair<std::string, host::Variant>> State() const;

  // Answers one request with the reply's data bytes, which begin with the response code and the
  // device status; after a refusal nothing follows them. Nothing when the device stays silent:
  // a command it does not have, or command 11 with another tag.
  std::optional<std::vector<std::uint8_t>> Answer(std::int32_t command,
                                                  std::span<const std::uint8_t> request) override;

 private:
  std::vector<std::uint8_t> Refuse(const DeviceRequest& request, Refusal refusal) const;
  // Takes the values a write carries; an access code goes to the lock.
  void Store(const DeviceRequest& request);
  // The reply echoes the sub-index that a request for a parameter addressed.
  void EchoSubIndex(const DeviceRequest& request);
  std::vector<std::uint8_t> Reply(const DeviceRequest& request) const;

  refhost::Model model_;
};

}  // namespace device
