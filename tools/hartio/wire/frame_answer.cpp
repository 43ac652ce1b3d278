#include "tools/hartio/wire/frame_answer.h"

namespace wire {
namespace {

FrameAnswer Silent(Silence why) {
  FrameAnswer answer;
  answer.silence = why;
  return answer;
}

Frame ReplyFrame(const Frame& request, std::vector<std::uint8_t> data) {
  Frame reply;
  reply.kind = FrameKind::DeviceToMaster;
  reply.long_address = request.long_address;
  reply.address = request.address;
  // The device never bursts: its replies carry the master's bit and a clear burst bit.
  reply.address[0] = static_cast<std::uint8_t>(reply.address[0] & ~kBurstMode);
  reply.expansion = request.expansion;
  reply.command = request.command;
  reply.data = std::move(data);
  return reply;
}

}  // namespace

FrameAnswer AnswerFrame(FrameResponder& device, const Frame& request, bool damaged) {
  if (request.kind != FrameKind::MasterToDevice) return Silent(Silence::BadFrame);
  if (!request.long_address && request.command != kReadUniqueIdentifier) {
    return Silent(Silence::NotAddressed);
  }
  if (request.long_address && IsBroadcast(request.address) && !AddressedByTag(request.command)) {
    return Silent(Silence::NotAddressed);
  }
  if (!device.Addressed(request)) return Silent(Silence::NotAddressed);

  std::vector<std::uint8_t> data;
  if (damaged) {
    data = {kCommunicationErrorCheckByte, device.DeviceStatus()};
  } else {
    std::optional<std::vector<std::uint8_t>> answer = device.Answer(request.command, request.data);
    if (!answer) return Silent(Silence::Chosen);
    data = std::move(*answer);
  }
  // A reply that does not fit a frame cannot leave the device; it stays silent instead.
  if (data.size() > kMaxDataSize) return Silent(Silence::Chosen);
  FrameAnswer answer;
  answer.reply = ReplyFrame(request, std::move(data));
  return answer;
}

}  // namespace wire
