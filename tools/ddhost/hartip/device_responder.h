#pragma once

// The simulated device behind the HART-IP server: it takes the frames addressed to it by its
// identity as it stands (manufacturer, device type and device id for the long address, its
// polling address for a short frame) and answers through SimulatedDevice::Answer.

#include "tools/ddhost/device/simulated_device.h"
#include "tools/ddhost/hartip/common_response_codes.h"
#include "tools/ddhost/hartip/server_core.h"

namespace hartip {

class DeviceResponder : public FrameResponder {
 public:
  explicit DeviceResponder(device::SimulatedDevice& device) : device_(device) {}

  // The device's long address from its current identity values.
  LongAddress Address() const;

  bool Addressed(const Frame& request) override;
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;
  std::uint8_t DeviceStatus() override;
  std::size_t ResponsePreambles() override;

 private:
  std::uint32_t Value(std::string_view name) const;

  device::SimulatedDevice& device_;
};

}  // namespace hartip
