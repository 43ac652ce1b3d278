/*
 * Builds master request frames for short (polling) and long addressing, and decides whether a
 * device frame answers a given request. Every request built here carries the kPrimaryMaster bit in
 * byte 0. Answers compares the frame kind, command, address form and that master bit, then either
 * the whole long address or only the polling bits.
 */
#include "tools/ddhost/link/frame_link.h"

namespace links {
namespace {

constexpr std::uint8_t kPollingAddressBits = 0x3F;

}  // namespace

bool Answers(const hartip::Frame& reply, const hartip::Frame& request) {
  if (reply.kind != hartip::FrameKind::DeviceToMaster || reply.command != request.command ||
      reply.long_address != request.long_address) {
    return false;
  }
  if ((reply.address[0] & hartip::kPrimaryMaster) != (request.address[0] & hartip::kPrimaryMaster))
    return false;
  if (request.long_address) return hartip::SameDevice(reply.address, request.address);
  // Short form: only the low six bits are compared. Other bits of byte 0 are ignored, apart from
  // the master bit checked above.
  return (reply.address[0] & kPollingAddressBits) == (request.address[0] & kPollingAddressBits);
}

hartip::Frame ShortRequest(std::uint8_t polling_address, std::uint8_t command) {
  hartip::Frame frame;
  frame.long_address = false;
  // The polling address is masked to six bits, so 0x45 becomes 5.
  frame.address[0] =
      static_cast<std::uint8_t>(hartip::kPrimaryMaster | (polling_address & kPollingAddressBits));
  frame.command = command;
  return frame;
}

hartip::Frame LongRequest(const hartip::LongAddress& device, std::uint8_t command,
                          std::vector<std::uint8_t> data) {
  hartip::Frame frame;
  frame.address = device;
  // Byte 0 keeps the device's low six bits and gains the master bit; any other high bits of
  // device[0] are dropped.
  frame.address[0] =
      static_cast<std::uint8_t>((device[0] & kPollingAddressBits) | hartip::kPrimaryMaster);
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

}  // namespace links
