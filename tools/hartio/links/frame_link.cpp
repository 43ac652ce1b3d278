/*
 * Supplies the default burst wait, the test of whether a reply answers a request, and the request
 * frames a link sends, each from the primary master.
 */
#include "tools/hartio/links/frame_link.h"

#include <thread>

namespace links {

void FrameLink::Listen(std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds) {
  std::this_thread::sleep_until(deadline);
}

bool Answers(const wire::Frame& reply, const wire::Frame& request) {
  if (reply.kind != wire::FrameKind::DeviceToMaster || reply.command != request.command ||
      reply.long_address != request.long_address) {
    return false;
  }
  // The master bit must match, so a reply to the other master is not taken as this one's.
  if ((reply.address[0] & wire::kPrimaryMaster) != (request.address[0] & wire::kPrimaryMaster))
    return false;
  if (request.long_address) return wire::SameDevice(reply.address, request.address);
  // A short frame's only address is the polling address in the low bits of its first byte.
  return (reply.address[0] & wire::kAddressBitsOfFirstByte) ==
         (request.address[0] & wire::kAddressBitsOfFirstByte);
}

wire::Frame ShortRequest(std::uint8_t polling_address, std::uint8_t command) {
  wire::Frame frame;
  frame.long_address = false;
  frame.address[0] = static_cast<std::uint8_t>(wire::kPrimaryMaster |
                                               (polling_address & wire::kAddressBitsOfFirstByte));
  frame.command = command;
  return frame;
}

wire::Frame LongRequest(const wire::LongAddress& device, std::uint8_t command,
                        std::vector<std::uint8_t> data) {
  wire::Frame frame;
  frame.address = device;
  // Whatever extra bits the given first byte has are cleared before the master bit is set.
  frame.address[0] =
      static_cast<std::uint8_t>((device[0] & wire::kAddressBitsOfFirstByte) | wire::kPrimaryMaster);
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

}  // namespace links
