#pragma once

// The simulated Tavorin 40: the default device of ddhost. It knows its commands and variables
// from the component's own definitions, computed through a host model of its own over its own
// values, so it decodes each request by the same data items and wire types that the host encodes
// it with, refuses what a real device refuses and answers with the reply bytes of the command.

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
#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/device/hart_link.h"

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
  refhost::Model model_;
};

}  // namespace device
