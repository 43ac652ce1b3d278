/*
 * Turns bytes a master sends on a serial line into frames, offers each request to the devices in
 * order, and returns each reply encoded behind the device's preambles, counting what the line
 * carried.
 */
#include "tools/hartio/serial/line_devices.h"

#include "tools/hartio/wire/frame_answer.h"

namespace serial {

std::vector<std::vector<std::uint8_t>> LineDevices::Take(std::span<const std::uint8_t> bytes) {
  std::vector<std::vector<std::uint8_t>> replies;
  for (std::uint8_t byte : bytes) {
    if (!reader_.Push(byte)) continue;
    const wire::Frame& frame = reader_.frame();
    if (frame.kind != wire::FrameKind::MasterToDevice) {
      ++counters_.other_frames;
      continue;
    }
    ++counters_.requests;
    // A damaged request is still offered to the devices, which are told it arrived damaged.
    if (!reader_.check_ok()) ++counters_.damaged;
    bool answered = false;
    // A serial line names no peer: the master's kind is what the frame says of who sent it.
    const bool primary = (frame.address[0] & wire::kPrimaryMaster) != 0;
    for (wire::FrameResponder* device : devices_) {
      device->Requester("serial line", primary ? "primary master" : "secondary master");
      const wire::FrameAnswer answer = wire::AnswerFrame(*device, frame, !reader_.check_ok());
      // The first device the frame addresses ends the search, answered or silent; a request that
      // no device takes counts as not addressed.
      if (answer.silence == wire::Silence::NotAddressed) continue;
      if (answer.reply) {
        std::vector<std::uint8_t> reply(device->ResponsePreambles(), wire::kPreamble);
        const std::vector<std::uint8_t> encoded = wire::EncodeFrame(*answer.reply);
        reply.insert(reply.end(), encoded.begin(), encoded.end());
        replies.push_back(std::move(reply));
        ++counters_.answered;
      }
      answered = true;
      break;
    }
    if (!answered) ++counters_.not_addressed;
  }
  return replies;
}

void LineDevices::LineQuiet() {
  if (!reader_.InFrame()) return;
  reader_.DropFrame();
  ++counters_.cut;
}

const LineCounters& LineDevices::counters() const {
  // Noise is read from the reader when asked rather than kept in step byte by byte.
  counters_.noise_bytes = reader_.noise();
  return counters_;
}

}  // namespace serial
