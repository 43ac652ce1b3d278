#pragma once

// A device's side of one request frame, wherever the frame came from (a HART-IP pass-through, a
// serial line, a loop in this process): whether the device takes it, and the reply frame it
// sends. The HART 5 rules: a short frame reaches the device at its polling address with
// command 0 only, the broadcast address with command 11 only; a frame that arrived damaged is
// answered with a communication error and runs nothing.

#include <optional>

#include "tools/ddhost/hartip/hart_frame.h"
#include "tools/ddhost/hartip/server_core.h"

namespace hartip {

struct FrameAnswer {
  std::optional<Frame> reply;  // nothing: the device stays silent
  Drop drop = Drop::None;      // why, when it does
};

// `damaged`: the frame's check byte was wrong (everything else was read).
FrameAnswer AnswerFrame(FrameResponder& device, const Frame& request, bool damaged);

}  // namespace hartip
