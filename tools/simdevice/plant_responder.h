#pragma once

// The devices of a plant behind one HART-IP server, as a gateway holds them: a frame's long
// address finds its device in constant time (an index by address, built once: the identity
// that makes up the address cannot be written). A short frame (command 0 at a polling address)
// goes to the first device at that polling address, and the broadcast address with command 11
// to the device with that tag; both indexes are checked against the device on every use and
// built again when a write has moved a polling address or a tag. A plant of more than one device
// stands behind a gateway (gateway_device.h), which takes polling address 0, the broadcast
// address with its own tags and its own long address; to a host that scans the network the plant
// is one I/O system, with every device reachable by its long address and through the gateway.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/hartio/wire/frame_responder.h"
#include "tools/simdevice/burst_schedule.h"
#include "tools/simdevice/gateway_device.h"
#include "tools/simdevice/plant.h"

namespace device {

class PlantResponder : public wire::FrameResponder, private SubDevices {
 public:
  // With `gateway`, the plant stands behind one. Throws std::invalid_argument naming two devices
  // with the same long address.
  explicit PlantResponder(Plant& plant, std::optional<GatewaySettings> gateway = std::nullopt);

  // Device `index`'s long address.
  wire::LongAddress AddressOf(std::size_t index);

  bool Addressed(const wire::Frame& request) override;
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;
  std::uint8_t DeviceStatus() override;
  // The gateway; without one the first device at polling address 0, else the first device.
  bool ChooseServerDevice() override;
  // Of all the devices together.
  std::uint32_t ConfigurationChanges() override;
  void Requester(std::string_view carrier, std::string_view peer) override;
  void Serving(wire::ClientSubscription* session) override { session_ = session; }
  void Bursts(BurstClock::time_point now, std::vector<wire::Frame>* out) override;
  std::optional<BurstClock::time_point> NextBurst() override { return bursts_.Next(); }
  // Passes who sent each request on to the devices (for watched devices: the names cost a string
  // on every request).
  void RecordRequesters() { record_requesters_ = true; }

  // The device that the latest addressed frame chose; kGatewayChosen for the gateway.
  std::size_t chosen() const { return chosen_; }
  static constexpr std::size_t kGatewayChosen = static_cast<std::size_t>(-1);
  GatewayDevice* gateway() { return gateway_.get(); }

 private:
  static std::uint64_t Key(const wire::LongAddress& address);
  // The first device at each polling address, and the devices by the bytes command 11 carries
  // for their tags.
  void IndexPollingAddresses();
  void IndexTags();
  std::optional<std::size_t> AtPollingAddress(std::uint8_t polling_address);
  std::optional<std::size_t> WithTag(std::span<const std::uint8_t> tag);
  std::string TagOf(std::size_t index);
  // The device in use for a request from the current requester.
  SimulatedDevice& Serve(std::size_t index);

  // SubDevices
  std::size_t SubDeviceCount() override { return plant_.size(); }
  wire::SubDeviceSummary SummaryOf(std::size_t index) override;
  wire::LongAddress LongAddressOf(std::size_t index) override { return AddressOf(index); }
  std::uint8_t PollingAddressOf(std::size_t index) override;
  wire::FrameAnswer Pass(std::size_t index, const wire::Frame& request) override;

  Plant& plant_;
  std::unordered_map<std::uint64_t, std::size_t> by_address_;
  std::array<std::optional<std::size_t>, 64> by_polling_address_{};
  std::unordered_map<std::string, std::size_t> by_tag_;
  std::size_t chosen_ = 0;
  std::uint32_t configuration_changes_ = 0;
  std::string requester_;
  bool record_requesters_ = false;
  std::unique_ptr<GatewayDevice> gateway_;
  wire::ClientSubscription* session_ = nullptr;
  BurstSchedule bursts_;
  // Devices whose burst settings a command may have changed since the schedule last heard.
  std::vector<std::size_t> touched_;
  std::vector<std::size_t> due_;
};

}  // namespace device
