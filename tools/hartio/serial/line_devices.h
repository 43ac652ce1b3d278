#pragma once

// The device end of a serial line: the devices on it hear every frame; a request that one of
// them takes is answered by it, by the same rules as behind a HART-IP server. A request that
// arrived with a wrong check byte is answered with a communication error by the device it
// addresses. This part knows bytes only; when the line has gone quiet in the middle of a frame,
// and when a reply goes out, is its caller's to decide.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/hartio/serial/frame_reader.h"
#include "tools/hartio/serial/line_timing.h"
#include "tools/hartio/wire/frame_responder.h"

namespace serial {

struct LineCounters {
  std::uint64_t requests = 0;  // whole request frames heard
  std::uint64_t answered = 0;
  std::uint64_t damaged = 0;        // requests with a wrong check byte (answered when addressed)
  std::uint64_t cut = 0;            // frames that stopped in their middle
  std::uint64_t not_addressed = 0;  // requests no device here takes
  std::uint64_t other_frames = 0;   // replies and burst frames of devices elsewhere
  std::uint64_t noise_bytes = 0;
};

class LineDevices {
 public:
  // The devices outlive this. Each reply goes out with the preambles its device sends.
  explicit LineDevices(std::vector<wire::FrameResponder*> devices) : devices_(std::move(devices)) {}

  // Takes bytes from the line; returns the replies, preambles first, to the requests that they
  // complete, in order.
  std::vector<std::vector<std::uint8_t>> Take(std::span<const std::uint8_t> bytes);
  // Whether a frame has begun and not ended.
  bool InFrame() const { return reader_.InFrame(); }
  // The line went quiet in the middle of a frame: it is dropped.
  void LineQuiet();

  const LineCounters& counters() const;

 private:
  std::vector<wire::FrameResponder*> devices_;
  FrameReader reader_;
  mutable LineCounters counters_;
};

}  // namespace serial
