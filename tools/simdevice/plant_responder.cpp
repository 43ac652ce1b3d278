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

// The plant answers as one I/O system (a gateway) with its devices behind it, so that a host
// that scans the network finds them all: command 74 says how many devices it has detected (the
// first device of the plant stands for the system itself, index 0), command 84 names each. The
// codes and fields of their replies:
constexpr std::uint8_t kPrimaryMasterMode = 1;
constexpr std::uint8_t kSendRetries = 3;
constexpr std::size_t kLongTagBytes = 32;
constexpr std::uint8_t kUniversalRevision = 5;

}  // namespace

PlantResponder::PlantResponder(Plant& plant) : plant_(plant) {
  for (std::size_t i = 0; i < plant_.size(); ++i) {
    const auto [at, added] = by_address_.emplace(Key(AddressOf(i)), i);
    if (!added) {
      throw std::invalid_argument("devices " + std::to_string(at->second + 1) + " and " +
                                  std::to_string(i + 1) + " have the same long address");
    }
  }
  IndexPollingAddresses();
  IndexTags();
}

std::uint64_t PlantResponder::Key(const wire::LongAddress& address) {
  std::uint64_t key = address[0] & wire::kAddressBitsOfFirstByte;
  for (std::size_t i = 1; i < address.size(); ++i) key = (key << 8) | address[i];
  return key;
}

wire::LongAddress PlantResponder::AddressOf(std::size_t index) {
  return DeviceResponder(plant_.Use(index)).Address();
}

std::uint8_t PlantResponder::PollingAddressOf(std::size_t index) {
  const double value = plant_.Use(index).Get("polling_address").ToNumber();
  return value >= 0 && value <= wire::kAddressBitsOfFirstByte ? static_cast<std::uint8_t>(value)
                                                              : 0xFF;
}

std::string PlantResponder::TagOf(std::size_t index) {
  SimulatedDevice& device = plant_.Use(index);
  std::vector<std::uint8_t> bytes;
  if (!wire::Encode(device.TypeOf(variable::kTag), device.Get(variable::kTag), bytes).empty())
    return {};
  return std::string(bytes.begin(), bytes.end());
}

void PlantResponder::IndexPollingAddresses() {
  by_polling_address_.fill(std::nullopt);
  for (std::size_t i = plant_.size(); i-- > 0;) {
    const std::uint8_t polling_address = PollingAddressOf(i);
    if (polling_address < by_polling_address_.size()) by_polling_address_[polling_address] = i;
  }
}

void PlantResponder::IndexTags() {
  by_tag_.clear();
  for (std::size_t i = plant_.size(); i-- > 0;) {
    if (std::string tag = TagOf(i); !tag.empty()) by_tag_[std::move(tag)] = i;
  }
}

std::optional<std::size_t> PlantResponder::AtPollingAddress(std::uint8_t polling_address) {
  for (int round = 0; round < 2; ++round) {
    const std::optional<std::size_t> found = by_polling_address_[polling_address];
    if (found && PollingAddressOf(*found) == polling_address) return found;
    if (round == 0) IndexPollingAddresses();
  }
  return std::nullopt;
}

std::optional<std::size_t> PlantResponder::WithTag(std::span<const std::uint8_t> tag) {
  const std::string key(tag.begin(), tag.end());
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
    device = AtPollingAddress(request.address[0] & wire::kAddressBitsOfFirstByte);
  } else if (wire::IsBroadcast(request.address)) {
    if (wire::AddressedByTag(request.command)) device = WithTag(request.data);
  } else if (const auto found = by_address_.find(Key(request.address));
             found != by_address_.end()) {
    device = found->second;
  }
  if (!device) return false;
  chosen_ = *device;
  return true;
}

std::optional<std::vector<std::uint8_t>> PlantResponder::Answer(
    std::uint8_t command, std::span<const std::uint8_t> data) {
  if (chosen_ == 0 && plant_.size() > 1) {
    if (command == wire::kReadIoSystemCapabilities) return IoSystemCapabilities();
    if (command == wire::kReadSubDeviceIdentity) return SubDeviceIdentity(data);
  }
  SimulatedDevice& device = plant_.Use(chosen_);
  if (device.watched()) device.SetRequester(requester_);
  const std::uint32_t before = device.configuration_changes();
  std::optional<std::vector<std::uint8_t>> reply = DeviceResponder(device).Answer(command, data);
  configuration_changes_ += device.configuration_changes() - before;
  return reply;
}

void PlantResponder::Requester(std::string_view carrier, std::string_view peer) {
  if (record_requesters_) requester_.assign(carrier).append(" ").append(peer);
}

bool PlantResponder::ChooseServerDevice() {
  if (plant_.size() == 0) return false;
  chosen_ = AtPollingAddress(0).value_or(0);
  return true;
}

std::vector<std::uint8_t> PlantResponder::IoSystemCapabilities() {
  const std::size_t detected = std::min<std::size_t>(plant_.size(), 0xFFFF);
  return {0,
          DeviceStatus(),
          1,  // I/O cards
          1,  // channels a card
          static_cast<std::uint8_t>(std::min<std::size_t>(detected, 0xFF)),
          static_cast<std::uint8_t>(detected >> 8),
          static_cast<std::uint8_t>(detected),
          0,  // delayed responses
          kPrimaryMasterMode,
          kSendRetries};
}

std::vector<std::uint8_t> PlantResponder::SubDeviceIdentity(std::span<const std::uint8_t> data) {
  if (data.size() < 2) return {wire::kTooFewDataBytes.code, DeviceStatus()};
  const std::size_t index = (static_cast<std::size_t>(data[0]) << 8) | data[1];
  if (index >= plant_.size()) return {wire::kInvalidSelection.code, DeviceStatus()};
  const std::uint8_t status = DeviceStatus();
  const wire::LongAddress address = AddressOf(index);
  const host::Variant tag = plant_.Use(index).Get(variable::kTag);
  plant_.Use(chosen_);
  std::vector<std::uint8_t> reply = {0,          status,     data[0],    data[1],
                                     0,          0,  // I/O card, channel
                                     0,          address[0], address[0], address[1],
                                     address[2], address[3], address[4], kUniversalRevision};
  std::string long_tag = tag.type() == host::Variant::Type::Text ? tag.AsText() : std::string();
  long_tag.resize(kLongTagBytes, '\0');
  reply.insert(reply.end(), long_tag.begin(), long_tag.end());
  return reply;
}

std::uint8_t PlantResponder::DeviceStatus() {
  return DeviceResponder(plant_.Use(chosen_)).DeviceStatus();
}

}  // namespace device
