/*
 * Routes HART frames to the devices of a Plant and, optionally, to a gateway in front of them.
 * Addressed picks the target from the frame's address and stores it in chosen_, and Answer,
 * DeviceStatus and Pass then act on that choice. Any lookup that reads a device's values calls
 * Plant::Use, which makes that device the one in use. Burst scheduling learns of changed burst
 * settings through touched_, which Answer and Pass fill and Bursts drains.
 */
#include "tools/simdevice/plant_responder.h"

#include <algorithm>
#include <stdexcept>

#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

// What a flowmeter says of itself in the gateway's identity summary.
constexpr std::uint8_t kUniversalRevision = 5;
constexpr std::uint8_t kProcessAutomationProfile = 1;

}  // namespace

PlantResponder::PlantResponder(Plant& plant, std::optional<GatewaySettings> gateway)
    : plant_(plant) {
  for (std::size_t i = 0; i < plant_.size(); ++i) {
    // AddressOf calls Plant::Use, so building this index brings each device into use in turn; the
    // error names devices from 1.
    const auto [at, added] = by_address_.emplace(Key(AddressOf(i)), i);
    if (!added) {
      throw std::invalid_argument("devices " + std::to_string(at->second + 1) + " and " +
                                  std::to_string(i + 1) + " have the same long address");
    }
  }
  if (gateway) {
    // The gateway reports the manufacturer of device 0, or 0 when the plant is empty.
    const auto manufacturer =
        plant_.size() > 0 ? static_cast<std::uint16_t>(SummaryOf(0).manufacturer) : 0;
    gateway_ = std::make_unique<GatewayDevice>(std::move(*gateway), manufacturer,
                                               static_cast<SubDevices&>(*this));
    if (const auto clash = by_address_.find(Key(gateway_->Address())); clash != by_address_.end()) {
      throw std::invalid_argument("device " + std::to_string(clash->second + 1) +
                                  " has the gateway's long address");
    }
  }
  IndexPollingAddresses();
  IndexTags();
  // Every device starts as touched, so the first Bursts call hands each device's burst period to
  // the schedule.
  touched_.reserve(plant_.size());
  for (std::size_t i = 0; i < plant_.size(); ++i) touched_.push_back(i);
}

std::uint64_t PlantResponder::Key(const wire::LongAddress& address) {
  // Only the address bits of the first byte are kept, so two frames whose first bytes differ only
  // in the other bits find the same device; the rest of the bytes are packed big-endian below
  // them.
  std::uint64_t key = address[0] & wire::kAddressBitsOfFirstByte;
  for (std::size_t i = 1; i < address.size(); ++i) key = (key << 8) | address[i];
  return key;
}

wire::LongAddress PlantResponder::AddressOf(std::size_t index) {
  return DeviceResponder(plant_.Use(index)).Address();
}

std::uint8_t PlantResponder::PollingAddressOf(std::size_t index) {
  const double value = plant_.Use(index).Get("polling_address").ToNumber();
  // An out-of-range value becomes 0xFF, which lies beyond the 64 entries of by_polling_address_,
  // so IndexPollingAddresses leaves such a device out.
  return value >= 0 && value <= wire::kAddressBitsOfFirstByte ? static_cast<std::uint8_t>(value)
                                                              : 0xFF;
}

std::string PlantResponder::TagOf(std::size_t index) {
  SimulatedDevice& device = plant_.Use(index);
  std::vector<std::uint8_t> bytes;
  // A non-empty result from Encode is taken as failure, and the device then has no tag that can be
  // matched.
  if (!wire::Encode(device.TypeOf(variable::kTag), device.Get(variable::kTag), bytes).empty())
    return {};
  return std::string(bytes.begin(), bytes.end());
}

void PlantResponder::IndexPollingAddresses() {
  by_polling_address_.fill(std::nullopt);
  // Walking from the last device to the first lets a lower index overwrite a higher one, so each
  // polling address ends up with the first device that has it.
  for (std::size_t i = plant_.size(); i-- > 0;) {
    const std::uint8_t polling_address = PollingAddressOf(i);
    if (polling_address < by_polling_address_.size()) by_polling_address_[polling_address] = i;
  }
}

void PlantResponder::IndexTags() {
  by_tag_.clear();
  // The same reverse walk keeps the first device for each tag, and empty tags are never indexed.
  for (std::size_t i = plant_.size(); i-- > 0;) {
    if (std::string tag = TagOf(i); !tag.empty()) by_tag_[std::move(tag)] = i;
  }
}

std::optional<std::size_t> PlantResponder::AtPollingAddress(std::uint8_t polling_address) {
  // The index entry is checked against the device's current polling address; if a write has moved
  // it, round 0 rebuilds the index and round 1 tries once more before reporting no device.
  for (int round = 0; round < 2; ++round) {
    const std::optional<std::size_t> found = by_polling_address_[polling_address];
    if (found && PollingAddressOf(*found) == polling_address) return found;
    if (round == 0) IndexPollingAddresses();
  }
  return std::nullopt;
}

std::optional<std::size_t> PlantResponder::WithTag(std::span<const std::uint8_t> tag) {
  const std::string key(tag.begin(), tag.end());
  // As with polling addresses, a stale tag entry makes the index rebuild once, then the lookup is
  // retried.
  for (int round = 0; round < 2; ++round) {
    const auto found = by_tag_.find(key);
    if (found != by_tag_.end() && TagOf(found->second) == key) return found->second;
    if (round == 0) IndexTags();
  }
  return std::nullopt;
}

bool PlantResponder::Addressed(const wire::Frame& request) {
  std::optional<std::size_t> device;
  if (!request.long_address) {
    const std::uint8_t polling_address = request.address[0] & wire::kAddressBitsOfFirstByte;
    // The gateway's polling address takes precedence over any device at the same address.
    if (gateway_ && polling_address == gateway_->polling_address()) {
      device = kGatewayChosen;
    } else {
      device = AtPollingAddress(polling_address);
    }
  } else if (wire::IsBroadcast(request.address)) {
    if (gateway_ && gateway_->HasTag(request.command, request.data)) {
      device = kGatewayChosen;
    } else if (request.command == wire::kReadUniqueIdentifierWithTag) {
      device = WithTag(request.data);
    }
  } else if (gateway_ && wire::SameDevice(request.address, gateway_->Address())) {
    device = kGatewayChosen;
  } else if (const auto found = by_address_.find(Key(request.address));
             found != by_address_.end()) {
    device = found->second;
  }
  // On a miss chosen_ keeps its earlier value.
  if (!device) return false;
  chosen_ = *device;
  return true;
}

SimulatedDevice& PlantResponder::Serve(std::size_t index) {
  SimulatedDevice& device = plant_.Use(index);
  // The requester string is only handed to watched devices.
  if (device.watched()) device.SetRequester(requester_);
  return device;
}

std::optional<std::vector<std::uint8_t>> PlantResponder::Answer(
    std::uint8_t command, std::span<const std::uint8_t> data) {
  if (chosen_ == kGatewayChosen) return gateway_->Answer(command, data, session_);
  SimulatedDevice& device = Serve(chosen_);
  // The device is marked before the command runs, so the next Bursts call rereads its burst period
  // whatever the command changed.
  if (wire::ChangesBurstMode(command)) touched_.push_back(chosen_);
  const std::uint32_t before = device.configuration_changes();
  std::optional<std::vector<std::uint8_t>> reply = DeviceResponder(device).Answer(command, data);
  // The counter is unsigned, so the difference stays correct even if the device's count wraps.
  configuration_changes_ += device.configuration_changes() - before;
  return reply;
}

wire::FrameAnswer PlantResponder::Pass(std::size_t index, const wire::Frame& request) {
  SimulatedDevice& device = Serve(index);
  if (wire::ChangesBurstMode(request.command)) touched_.push_back(index);
  const std::uint32_t before = device.configuration_changes();
  DeviceResponder responder(device);
  wire::FrameAnswer answer = wire::AnswerFrame(responder, request, false);
  configuration_changes_ += device.configuration_changes() - before;
  return answer;
}

void PlantResponder::Requester(std::string_view carrier, std::string_view peer) {
  if (record_requesters_) requester_.assign(carrier).append(" ").append(peer);
}

void PlantResponder::Bursts(BurstClock::time_point now, std::vector<wire::Frame>* out) {
  for (const std::size_t index : touched_)
    bursts_.Set(index, plant_.Peek(index).burst_period(), now);
  touched_.clear();
  due_.clear();
  // Due entries are taken even when out is null, so those bursts are consumed without any frame
  // being built.
  bursts_.TakeDue(now, due_);
  if (out == nullptr) return;
  for (const std::size_t index : due_) {
    SimulatedDevice& device = plant_.Use(index);
    DeviceResponder responder(device);
    const std::uint8_t command = device.burst_command();
    // The burst command is answered with no request data, and a device that gives no reply simply
    // sends no burst.
    std::optional<std::vector<std::uint8_t>> reply = responder.Answer(command, {});
    if (!reply) continue;
    out->push_back(wire::BurstFrame(responder.Address(), command, std::move(*reply)));
    if (gateway_) gateway_->CountBurst(index);
  }
}

bool PlantResponder::ChooseServerDevice() {
  if (gateway_) {
    chosen_ = kGatewayChosen;
    return true;
  }
  if (plant_.size() == 0) return false;
  // Without a gateway this picks the first device at polling address 0, falling back to device 0.
  chosen_ = AtPollingAddress(0).value_or(0);
  return true;
}

std::uint32_t PlantResponder::ConfigurationChanges() {
  return configuration_changes_ + (gateway_ ? gateway_->configuration_changes() : 0);
}

wire::SubDeviceSummary PlantResponder::SummaryOf(std::size_t index) {
  SimulatedDevice& device = plant_.Use(index);
  const auto number = [&device](std::string_view name) {
    const double value = device.Get(name).ToNumber();
    // Values outside 0 to 0xFFFFFF, negative ones included, are reported as 0.
    return value >= 0 && value <= 0xFFFFFF ? static_cast<std::uint32_t>(value) : 0u;
  };
  wire::SubDeviceSummary summary;
  const std::uint32_t manufacturer = number(variable::kManufacturerId) & 0xFF;
  summary.manufacturer = static_cast<std::uint16_t>(manufacturer);
  // A HART 5 device's manufacturer code and device type make up its "expanded" type.
  summary.device_type =
      static_cast<std::uint16_t>((manufacturer << 8) | (number(variable::kDeviceType) & 0xFF));
  summary.device_id = number(variable::kDeviceId);
  summary.universal_revision = kUniversalRevision;
  const host::Variant tag = device.Get(variable::kTag);
  if (tag.type() == host::Variant::Type::Text) summary.long_tag = tag.AsText();
  summary.device_revision = static_cast<std::uint8_t>(number(variable::kDeviceRevision));
  summary.device_profile = kProcessAutomationProfile;
  // The private label is always reported equal to the manufacturer.
  summary.private_label = summary.manufacturer;
  return summary;
}

std::uint8_t PlantResponder::DeviceStatus() {
  if (chosen_ == kGatewayChosen) return gateway_->DeviceStatus();
  return DeviceResponder(plant_.Use(chosen_)).DeviceStatus();
}

}  // namespace device
