#pragma once

// Frames out of a stream of bytes on a HART line, one byte at a time, as either end of the line
// receives them. A frame starts with at least two preambles (0xFF) and a delimiter this side
// reads; whatever comes before that (noise, the tail of another frame, a lone preamble) is
// passed over and counted. The reader knows bytes only: when the line has gone quiet in the
// middle of a frame is the caller's to judge, by its clock, and it then drops the frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/hartio/wire/frame.h"

namespace serial {

class FrameReader {
 public:
  // Takes the next byte; true when it is a frame's check byte (frame(), check_ok()).
  bool Push(std::uint8_t byte);
  // Whether a frame has started and not ended: the caller then holds the line to its gap rule.
  bool InFrame() const { return in_frame_; }
  // Drops a frame in progress (the line went quiet in its middle).
  void DropFrame();

  // The last frame completed, and whether its check byte was right.
  const wire::Frame& frame() const { return frame_; }
  bool check_ok() const { return check_ok_; }
  // The preambles that led into it.
  std::size_t preambles() const { return preambles_; }
  // Bytes passed over while looking for the start of a frame, since the reader was made.
  std::size_t noise() const { return noise_; }

 private:
  bool in_frame_ = false;
  std::size_t run_ = 0;  // preambles in a row while looking for a frame
  std::size_t preambles_ = 0;
  std::size_t noise_ = 0;
  std::vector<std::uint8_t> bytes_;  // the frame so far, from its delimiter
  std::size_t header_ = 0;           // delimiter, address, expansion, command, byte count
  std::size_t length_ = 0;           // the whole frame, once its byte count is in
  bool check_ok_ = false;
  wire::Frame frame_;
};

}  // namespace serial
