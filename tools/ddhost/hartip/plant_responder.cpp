#include "tools/ddhost/hartip/plant_responder.h"

#include <stdexcept>

#include "tools/ddhost/device/hart_codec.h"
#include "tools/ddhost/hartip/device_responder.h"

namespace hartip {
namespace {

constexpr std::uint8_t kReadUniqueIdentifierWithTag = 11;
constexpr std::uint8_t kPollingAddressBits = 0x3F;
// The manufacturer's bits of a long address; the master and burst bits beside them differ
// from frame to frame.
constexpr std::uint8_t kManufacturerBits = 0x3F;
constexpr std::string_view kTag = "tag";

}  // namespace

PlantResponder::PlantResponder(device::Plant& plant) : plant_(plant) {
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

std::uint64_t PlantResponder::Key(const LongAddress& address) {
  std::uint64_t key = address[0] & kManufacturerBits;
  for (std::size_t i = 1; i < address.size(); ++i) key = (key << 8) | address[i];
  return key;
}

LongAddress PlantResponder::AddressOf(std::size_t index) {
  return DeviceResponder(plant_.Use(index)).Address();
}

std::uint8_t PlantResponder::PollingAddressOf(std::size_t index) {
  const double value = plant_.Use(index).Get("polling_address").ToNumber();
  return value >= 0 && value <= kPollingAddressBits ? static_cast<std::uint8_t>(value) : 0xFF;
}

std::string PlantResponder::TagOf(std::size_t index) {
  device::SimulatedDevice& device = plant_.Use(index);
  std::vector<std::uint8_t> bytes;
  if (!device::Encode(device.TypeOf(kTag), device.Get(kTag), bytes).empty()) return {};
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

bool PlantResponder::Addressed(const Frame& request) {
  std::optional<std::size_t> device;
  if (!request.long_address) {
    device = AtPollingAddress(request.address[0] & kPollingAddressBits);
  } else if (IsBroadcast(request.address)) {
    if (request.command == kReadUniqueIdentifierWithTag) device = WithTag(request.data);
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
  return DeviceResponder(plant_.Use(chosen_)).Answer(command, data);
}

std::uint8_t PlantResponder::DeviceStatus() {
  return DeviceResponder(plant_.Use(chosen_)).DeviceStatus();
}

}  // namespace hartip
