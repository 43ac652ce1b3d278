// libFuzzer target: the layouts of an I/O system's commands, read from what a host sends (77's
// frame for a device) and what a gateway answers (74, 84, 77's reply). Whatever the bytes, they
// are read within them, and a request read whole writes back to the very bytes it came from.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/hartio/wire/io_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto request = wire::ReadSubDeviceRequest(bytes)) {
    const std::vector<std::uint8_t> again = wire::EncodeSubDeviceRequest(*request);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  if (const auto summary = wire::ReadSummary(bytes)) {
    if (summary->long_tag.size() > wire::kLongTagBytes) std::abort();
  }
  (void)wire::ReadSubDeviceReply(bytes);
  (void)wire::ReadCapabilities(bytes);
  if (const auto extended = wire::ReadExtended(bytes)) {
    if (extended->data.size() + wire::kExtendedNumberBytes != bytes.size()) std::abort();
  }
  return 0;
}
