#include "tools/ddhost/hartip/hartip_link.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "tools/ddhost/text/shown_text.h"

namespace hartip {
namespace {

using device::LinkError;

constexpr std::uint8_t kReadUniqueIdentifier = 0;
constexpr std::uint8_t kExpansionCode = 254;
constexpr std::uint8_t kCommunicationError = 0x80;
// Command 0's reply: response code, status, 254, manufacturer, device type, ... device id.
constexpr std::size_t kIdentityReplySize = 14;
constexpr std::size_t kManufacturerAt = 3;
constexpr std::size_t kDeviceTypeAt = 4;
constexpr std::size_t kDeviceIdAt = 11;

std::string CommandText(std::uint8_t command) {
  return "command " + std::to_string(command);
}

}  // namespace

HartIpLink::HartIpLink(const ClientOptions& options) : client_(options) {
  Frame identify;
  identify.long_address = false;
  identify.address[0] = static_cast<std::uint8_t>(kPrimaryMaster | options.polling_address);
  identify.command = kReadUniqueIdentifier;
  const std::vector<std::uint8_t> data = Transact(identify);
  if (data.size() < kIdentityReplySize || data[0] != 0 || data[2] != kExpansionCode) {
    throw LinkError("the device at " + client_.Where() +
                    " gave no identity in its reply to command 0");
  }
  const std::uint32_t device_id = (static_cast<std::uint32_t>(data[kDeviceIdAt]) << 16) |
                                  (static_cast<std::uint32_t>(data[kDeviceIdAt + 1]) << 8) |
                                  data[kDeviceIdAt + 2];
  address_ = DeviceLongAddress(data[kManufacturerAt], data[kDeviceTypeAt], device_id);
  address_[0] |= kPrimaryMaster;
}

std::vector<std::uint8_t> HartIpLink::Transact(const Frame& request) {
  const std::string what = CommandText(request.command);
  const Message reply = client_.Request(MessageId::PassThrough, EncodeFrame(request), what);
  const DecodedFrame decoded = DecodeFrame(reply.body);
  if (decoded.error != FrameError::None) {
    throw LinkError("the reply of " + client_.Where() + " to " + what +
                    " is no readable frame: " + std::string(Describe(decoded.error)));
  }
  const Frame& frame = decoded.frame;
  const bool same_address =
      request.long_address
          ? frame.long_address && SameDevice(frame.address, request.address)
          : !frame.long_address && (frame.address[0] & 0x3F) == (request.address[0] & 0x3F);
  if (frame.kind != FrameKind::DeviceToMaster || frame.command != request.command ||
      !same_address || frame.data.size() < 2) {
    throw LinkError("the reply of " + client_.Where() + " to " + what +
                    " does not answer it (another frame type, command or address)");
  }
  if ((frame.data[0] & kCommunicationError) != 0) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", frame.data[0]);
    throw LinkError("the device at " + client_.Where() + " reported a communication error (" +
                    code + ") for " + what);
  }
  return frame.data;
}

std::optional<std::vector<std::uint8_t>> HartIpLink::Answer(std::int32_t command,
                                                            std::span<const std::uint8_t> request) {
  if (command < 0 || command > 255) {
    throw LinkError("command " + std::to_string(command) + " does not fit a HART frame");
  }
  if (request.size() > kMaxDataSize) {
    throw LinkError("the request of command " + std::to_string(command) + " has " +
                    std::to_string(request.size()) + " bytes; a frame carries 255 at most");
  }
  Frame frame;
  frame.address = address_;
  frame.command = static_cast<std::uint8_t>(command);
  frame.data.assign(request.begin(), request.end());
  return Transact(frame);
}

namespace {

std::uint32_t ParseNumber(std::string_view text, std::uint32_t low, std::uint32_t high,
                          const std::string& what) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw std::invalid_argument(what + ": expected a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", not " + ddhost::Quoted(text));
  }
  return value;
}

}  // namespace

ClientOptions ParseDeviceUrl(const std::string& url) {
  constexpr std::string_view kScheme = "hartip://";
  const std::string form =
      "expected hartip://HOST[:PORT][?transport=udp|tcp&timeout=MS&retries=N&poll=N]";
  if (url.rfind(kScheme, 0) != 0)
    throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
  std::string_view rest = std::string_view(url).substr(kScheme.size());
  std::string_view query;
  if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
    query = rest.substr(mark + 1);
    rest = rest.substr(0, mark);
  }
  ClientOptions options;
  std::string_view port;
  if (rest.starts_with('[')) {
    const auto close = rest.find(']');
    if (close == std::string_view::npos)
      throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
    options.host = std::string(rest.substr(1, close - 1));
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':'))
        throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
      port = after.substr(1);
    }
  } else {
    const auto colon = rest.find(':');
    options.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  if (options.host.empty())
    throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
  if (!port.empty()) {
    options.port = static_cast<std::uint16_t>(ParseNumber(port, 1, 65535, "--device port"));
  }
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const auto equals = pair.find('=');
    const std::string key(pair.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (key == "transport" && value == "udp") {
      options.transport = Transport::Udp;
    } else if (key == "transport" && value == "tcp") {
      options.transport = Transport::Tcp;
    } else if (key == "transport") {
      throw std::invalid_argument("--device transport: expected udp or tcp, not " +
                                  ddhost::Quoted(value));
    } else if (key == "timeout") {
      options.timeout =
          std::chrono::milliseconds(ParseNumber(value, 1, 60'000, "--device timeout"));
    } else if (key == "retries") {
      options.retries = static_cast<int>(ParseNumber(value, 0, 10, "--device retries"));
    } else if (key == "poll") {
      options.polling_address =
          static_cast<std::uint8_t>(ParseNumber(value, 0, 63, "--device poll"));
    } else {
      throw std::invalid_argument("--device: unknown setting " + ddhost::Quoted(key) +
                                  " (transport, timeout, retries, poll)");
    }
  }
  return options;
}

}  // namespace hartip
