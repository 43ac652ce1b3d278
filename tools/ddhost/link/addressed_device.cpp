#include "tools/ddhost/link/addressed_device.h"

#include <cstdio>

namespace links {
namespace {

using device::LinkError;

constexpr std::uint8_t kCommunicationError = 0x80;
constexpr std::size_t kStatusBytes = 2;

}  // namespace

std::vector<std::uint8_t> CheckedData(const hartip::Frame& reply, const std::string& where) {
  const std::string what = "command " + std::to_string(reply.command);
  if (reply.data.size() < kStatusBytes) {
    throw LinkError("the reply of " + where + " to " + what + " lacks its two status bytes");
  }
  if ((reply.data[0] & kCommunicationError) != 0) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", reply.data[0]);
    throw LinkError("the device at " + where + " reported a communication error (" + code +
                    ") for " + what);
  }
  return reply.data;
}

AddressedDevice::AddressedDevice(std::unique_ptr<FrameLink> link, std::uint8_t polling_address)
    : link_(std::move(link)), polling_address_(polling_address) {
  const Transaction identify =
      link_->Transact(ShortRequest(polling_address, kReadUniqueIdentifier));
  if (!identify.reply) {
    throw LinkError("no answer at polling address " + std::to_string(polling_address) + " on " +
                    link_->Where() + " after " + identify.tried);
  }
  const std::optional<DeviceIdentity> identity =
      ReadIdentity(CheckedData(*identify.reply, link_->Where()));
  if (!identity) {
    throw LinkError("the device at " + link_->Where() +
                    " gave no identity in its reply to command 0");
  }
  identity_ = *identity;
  address_ = LongRequest(identity_.long_address, 0).address;
}

std::optional<std::vector<std::uint8_t>> AddressedDevice::Answer(
    std::int32_t command, std::span<const std::uint8_t> request) {
  if (command < 0 || command > 255) {
    throw LinkError("command " + std::to_string(command) + " does not fit a HART frame");
  }
  if (request.size() > hartip::kMaxDataSize) {
    throw LinkError("the request of command " + std::to_string(command) + " has " +
                    std::to_string(request.size()) + " bytes; a frame carries 255 at most");
  }
  const auto number = static_cast<std::uint8_t>(command);
  const Transaction transaction = link_->Transact(
      LongRequest(address_, number, std::vector<std::uint8_t>(request.begin(), request.end())));
  if (!transaction.reply) {
    if (number == kReadUniqueIdentifierWithTag) return std::nullopt;
    throw LinkError("no answer from " + link_->Where() + " to command " + std::to_string(command) +
                    " after " + transaction.tried);
  }
  return CheckedData(*transaction.reply, link_->Where());
}

}  // namespace links
