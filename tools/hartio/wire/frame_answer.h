#pragma once

// A device's side of one request frame, wherever the frame came from (a HART-IP pass-through, a
// serial line, a loop in this process): whether the device takes it, and the reply frame it
// sends. The HART 5 rules: a short frame reaches the device at its polling address with
// command 0 only, the broadcast address with command 11 only; a frame that arrived damaged is
// answered with a communication error and runs nothing.

#include <cstdint>
#include <optional>

#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/frame_responder.h"

namespace wire {

// Why a device stays silent to a frame.
enum class Silence : std::uint8_t {
  None,
  BadFrame,      // not a request from a master
  NotAddressed,  // a frame for another device
  Chosen,        // the device chose not to answer (command 11 with another tag)
};

struct FrameAnswer {
  std::optional<Frame> reply;       // nothing: the device stays silent
  Silence silence = Silence::None;  // why, when it does
};

// `damaged`: the frame's check byte was wrong (everything else was read).
FrameAnswer AnswerFrame(FrameResponder& device, const Frame& request, bool damaged);

}  // namespace wire
