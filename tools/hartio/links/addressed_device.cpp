#include "tools/hartio/links/addressed_device.h"

#include <cstdio>
#include <thread>

#include "tools/hartio/wire/io_system.h"
#include "tools/hartio/wire/response_codes.h"

namespace links {
namespace {

using wire::LinkError;

constexpr std::uint8_t kCommunicationError = 0x80;
// How often a request that the device could not take yet is sent again before its reply stands.
constexpr int kMostRequestsAgain = 5;

// The pause before the same request goes again, for a reply whose response code asks for that.
std::optional<std::chrono::milliseconds> AskAgainAfter(const std::vector<std::uint8_t>& data) {
  const std::optional<wire::CommonResponseCode> common = wire::FindCommonResponseCode(data[0]);
  return common ? common->ask_again_after : std::nullopt;
}

// A tag as command 11 carries it: eight characters, blank-filled, packed four into three bytes
// (6 bits each: the character's code, 0x20 to 0x5F, lower case taken as upper case).
std::vector<std::uint8_t> PackedTag(std::string_view tag) {
  std::string text(tag.substr(0, wire::kTagCharacters));
  text.resize(wire::kTagCharacters, ' ');
  std::vector<std::uint8_t> packed;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      auto c = static_cast<unsigned char>(text[i + j]);
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      bits = (bits << 6) | (c & 0x3Fu);
    }
    packed.push_back(static_cast<std::uint8_t>(bits >> 16));
    packed.push_back(static_cast<std::uint8_t>(bits >> 8));
    packed.push_back(static_cast<std::uint8_t>(bits));
  }
  return packed;
}

}  // namespace

std::vector<std::uint8_t> CheckedData(const wire::Frame& reply, const std::string& where) {
  const std::string what = "command " + std::to_string(reply.command);
  if (reply.data.size() < wire::kStatusBytes) {
    throw wire::LinkError("the reply of " + where + " to " + what + " lacks its two status bytes");
  }
  if ((reply.data[0] & kCommunicationError) != 0) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", reply.data[0]);
    throw wire::LinkError("the device at " + where + " reported a communication error (" + code +
                          ") for " + what);
  }
  return reply.data;
}

AddressedDevice::AddressedDevice(std::unique_ptr<FrameLink> link, std::uint8_t polling_address)
    : AddressedDevice(std::move(link), DeviceSelection{.polling_address = polling_address}) {}

AddressedDevice::AddressedDevice(std::unique_ptr<FrameLink> link, const DeviceSelection& selection)
    : link_(std::move(link)), polling_address_(selection.polling_address) {
  wire::Frame request = ShortRequest(polling_address_, wire::kReadUniqueIdentifier);
  // Where the request went, as the messages say it: "at polling address 3", "from the device
  // with tag \"FT-101\"".
  std::string which = "at polling address " + std::to_string(polling_address_);
  std::string who = "the device at " + link_->Where();
  if (!selection.tag.empty()) {
    request = LongRequest(wire::LongAddress{}, wire::kReadUniqueIdentifierWithTag,
                          PackedTag(selection.tag));
    which = "from the device with tag \"" + selection.tag + "\"";
    who = "the device with tag \"" + selection.tag + "\" on " + link_->Where();
  }
  if (selection.long_address) {
    request = LongRequest(*selection.long_address, wire::kReadUniqueIdentifier);
    which = "from the device with long address " + wire::HexAddress(*selection.long_address);
    who = "the device with long address " + wire::HexAddress(*selection.long_address) + " on " +
          link_->Where();
  }
  for (int step = 0; step < 2; ++step) {
    const Transaction identify = link_->Transact(request);
    if (!identify.reply) {
      throw wire::LinkError("no answer " + which + " on " + link_->Where() + " after " +
                            identify.tried);
    }
    const std::optional<wire::DeviceIdentity> identity =
        wire::ReadIdentity(CheckedData(*identify.reply, link_->Where()));
    if (!identity) {
      throw wire::LinkError(who + " gave no identity in its reply to command " +
                            std::to_string(request.command));
    }
    identity_ = *identity;
    if (!selection.device_id || step == 1) break;
    // The device at the polling address tells the manufacturer and device type; the id asked
    // for picks the device of that type, which must answer command 0 in a long frame. An I/O
    // system is of a type of its own: its devices are taken to be of its first device's type.
    wire::LongAddress typed = identity_.long_address;
    if (wire::IsIoSystem(identity_)) {
      const Transaction first = link_->Transact(LongRequest(
          identity_.long_address, wire::kReadSubDeviceIdentity, wire::SubDeviceIndexRequest(1)));
      const std::optional<wire::SubDeviceSummary> summary =
          first.reply ? wire::ReadSummary(first.reply->data) : std::nullopt;
      if (summary) typed = summary->Address();
    }
    const wire::LongAddress chosen =
        wire::DeviceLongAddress(typed[0], typed[1], *selection.device_id);
    request = LongRequest(chosen, wire::kReadUniqueIdentifier);
    which = "from the device with device id " + std::to_string(*selection.device_id);
    who = "the device with device id " + std::to_string(*selection.device_id) + " on " +
          link_->Where();
  }
  address_ = LongRequest(identity_.long_address, 0).address;
}

std::optional<std::vector<std::uint8_t>> AddressedDevice::Answer(
    std::int32_t command, std::span<const std::uint8_t> request) {
  if (command < 0 || command > 255) {
    throw wire::LinkError("command " + std::to_string(command) + " does not fit a HART frame");
  }
  if (request.size() > wire::kMaxDataSize) {
    throw wire::LinkError("the request of command " + std::to_string(command) + " has " +
                          std::to_string(request.size()) + " bytes; a frame carries 255 at most");
  }
  const auto number = static_cast<std::uint8_t>(command);
  const wire::Frame frame =
      LongRequest(address_, number, std::vector<std::uint8_t>(request.begin(), request.end()));
  for (int again = 0;; ++again) {
    const Transaction transaction = link_->Transact(frame);
    if (!transaction.reply) {
      if (wire::AddressedByTag(number)) return std::nullopt;
      throw wire::LinkError("no answer from " + link_->Where() + " to command " +
                            std::to_string(command) + " after " + transaction.tried);
    }
    std::vector<std::uint8_t> data = CheckedData(*transaction.reply, link_->Where());
    const std::optional<std::chrono::milliseconds> pause = AskAgainAfter(data);
    if (!pause) {
      stayed_busy_ = false;
      return data;
    }
    // A device that stayed busy through every try of one request is not waited for again until
    // it takes one: a host reading hundreds of values from it would otherwise wait for each.
    if (stayed_busy_ || again == kMostRequestsAgain) {
      stayed_busy_ = true;
      return data;
    }
    std::this_thread::sleep_for(*pause);
  }
}

}  // namespace links
