/*
 * Feeds the bytes of a serial line to a frame reader and answers each complete master-to-device
 * request from the first device that finds itself addressed, counting requests, damage, cut frames
 * and noise on the way.
 */
#include "tools/ddhost/serial/line_devices.h"

#include "tools/ddhost/hartip/frame_answer.h"

namespace serial {

// One call may complete several frames, so the replies come back in order. A frame with a wrong
// check byte still goes to AnswerFrame, which is told of the damage. An addressed device that
// sends no reply still ends the search.
std::vector<std::vector<std::uint8_t>> LineDevices::Take(std::span<const std::uint8_t> bytes) {
  std::vector<std::vector<std::uint8_t>> replies;
  for (std::uint8_t byte : bytes) {
    if (!reader_.Push(byte)) continue;
    const hartip::Frame& frame = reader_.frame();
    if (frame.kind != hartip::FrameKind::MasterToDevice) {
      ++counters_.other_frames;
      continue;
    }
    ++counters_.requests;
    if (!reader_.check_ok()) ++counters_.damaged;
    bool answered = false;
    for (hartip::FrameResponder* device : devices_) {
      const hartip::FrameAnswer answer = hartip::AnswerFrame(*device, frame, !reader_.check_ok());
      if (answer.drop == hartip::Drop::NotAddressed) continue;
      if (answer.reply) {
        // The reply is ResponsePreambles() copies of kPreamble, then the encoded frame.
        std::vector<std::uint8_t> reply(device->ResponsePreambles(), hartip::kPreamble);
        const std::vector<std::uint8_t> encoded = hartip::EncodeFrame(*answer.reply);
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

// Only a frame that is partly read is dropped and counted as cut; a quiet line between frames
// changes nothing.
void LineDevices::LineQuiet() {
  if (!reader_.InFrame()) return;
  reader_.DropFrame();
  ++counters_.cut;
}

const LineCounters& LineDevices::counters() const {
  counters_.noise_bytes = reader_.noise();
  return counters_;
}

}  // namespace serial
