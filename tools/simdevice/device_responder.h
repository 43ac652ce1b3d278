#pragma once

// The simulated device behind the HART-IP server: it takes the frames addressed to it by its
// identity as it stands (manufacturer, device type and device id for the long address, its
// polling address for a short frame) and answers through SimulatedDevice::Answer.

#include "tools/hartio/wire/frame_responder.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/burst_schedule.h"
#include "tools/simdevice/simulated_device.h"

namespace device {

class DeviceResponder : public wire::FrameResponder {
 public:
  explicit DeviceResponder(SimulatedDevice& device) : device_(device) {}

  // The device's long address from its current identity values.
  wire::LongAddress Address() const;

  bool Addressed(const wire::Frame& request) override;
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;
  std::uint8_t DeviceStatus() override;
  std::size_t ResponsePreambles() override;
  std::uint32_t ConfigurationChanges() override { return device_.configuration_changes(); }
  void Requester(std::string_view carrier, std::string_view peer) override;
  void Bursts(BurstClock::time_point now, std::vector<wire::Frame>* out) override;
  std::optional<BurstClock::time_point> NextBurst() override { return bursts_.Next(); }

 private:
  std::uint32_t Value(std::string_view name) const;

  SimulatedDevice& device_;
  BurstSchedule bursts_;
};

}  // namespace device
