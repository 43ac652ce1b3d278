#include "tools/simdevice/device_responder.h"

#include <algorithm>
#include <cmath>

#include "tools/hartio/wire/frame.h"
#include "tools/simdevice/variable_names.h"

namespace device {
std::uint32_t DeviceResponder::Value(std::string_view name) const {
  const double value = device_.Get(name).ToNumber();
  if (!std::isfinite(value) || value < 0 || value > 0xFFFFFF) return 0;
  return static_cast<std::uint32_t>(value);
}

wire::LongAddress DeviceResponder::Address() const {
  return wire::DeviceLongAddress(static_cast<std::uint8_t>(Value(variable::kManufacturerId)),
                                 static_cast<std::uint8_t>(Value(variable::kDeviceType)),
                                 Value(variable::kDeviceId));
}

bool DeviceResponder::Addressed(const wire::Frame& request) {
  if (!request.long_address) {
    return (request.address[0] & wire::kAddressBitsOfFirstByte) == Value("polling_address");
  }
  if (wire::IsBroadcast(request.address)) return wire::AddressedByTag(request.command);
  return wire::SameDevice(request.address, Address());
}

std::optional<std::vector<std::uint8_t>> DeviceResponder::Answer(
    std::uint8_t command, std::span<const std::uint8_t> data) {
  std::optional<std::vector<std::uint8_t>> answer = device_.Answer(command, data);
  // The device is silent on purpose only to a command addressed by another tag; any other silence
  // is a command it does not have, which a HART device answers with "command not implemented".
  if (!answer && !wire::AddressedByTag(command)) {
    answer = std::vector<std::uint8_t>{wire::kCommandNotImplemented, DeviceStatus()};
  }
  return answer;
}

void DeviceResponder::Requester(std::string_view carrier, std::string_view peer) {
  // Only a watched device keeps it: the names cost a string on every request.
  if (device_.watched()) device_.SetRequester(std::string(carrier) + " " + std::string(peer));
}

void DeviceResponder::Bursts(BurstClock::time_point now, std::vector<wire::Frame>* out) {
  bursts_.Set(0, device_.burst_period(), now);
  std::vector<std::size_t> due;
  bursts_.TakeDue(now, due);
  if (due.empty() || out == nullptr) return;
  const std::uint8_t command = device_.burst_command();
  if (std::optional<std::vector<std::uint8_t>> reply = Answer(command, {})) {
    out->push_back(wire::BurstFrame(Address(), command, std::move(*reply)));
  }
}

std::uint8_t DeviceResponder::DeviceStatus() {
  return static_cast<std::uint8_t>(Value(variable::kDeviceStatus) & 0xFF);
}

std::size_t DeviceResponder::ResponsePreambles() {
  // A blank device has no settings of its own and sends the fewest.
  const device::DeviceProcess& process = device_.running_process();
  if (!process.has_settings()) return kLeastResponsePreambles;
  const std::int32_t asked = process.settings().response_preambles;
  if (asked < static_cast<std::int32_t>(kLeastResponsePreambles)) return kLeastResponsePreambles;
  return std::min(static_cast<std::size_t>(asked), wire::kMaxPreambles);
}

}  // namespace device
