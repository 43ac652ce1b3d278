// libFuzzer target: the HART frame decoder. Whatever the bytes, it reads within them, and a frame
// it reads whole encodes back to the very bytes it came from.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/hartio/wire/frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const wire::DecodedFrame decoded = wire::DecodeFrame(bytes);
  if (decoded.error != wire::FrameError::None) return 0;
  const std::vector<std::uint8_t> again = wire::EncodeFrame(decoded.frame);
  const std::span<const std::uint8_t> frame = bytes.subspan(decoded.preambles);
  if (again.size() != frame.size() || !std::equal(again.begin(), again.end(), frame.begin())) {
    std::abort();
  }
  return 0;
}
