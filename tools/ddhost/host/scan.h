#pragma once

// `ddhost scan`: which devices a link reaches. Command 0 in a short frame goes to each polling
// address in turn, once when nothing answers (an empty loop costs one time-out per address);
// each device that answers is asked for its tag with command 13 by its long address. A device
// that answers command 74 as an I/O system (a gateway, a multiplexer) is asked for the devices
// behind it with command 84, each of them then identified with command 0 by its long address.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/host/device_fit.h"
#include "tools/hartio/links/frame_link.h"
#include "tools/hartio/wire/device_identity.h"

namespace ddhost {

inline constexpr std::uint8_t kHighestPollingAddress = 63;

struct AddressRange {
  std::uint8_t first = 0;
  std::uint8_t last = 15;
};

// "0-15", "3": a range of polling addresses within 0 to 63. Throws UsageError.
AddressRange ParseAddressRange(const std::string& text);

struct FoundDevice {
  // The polling address that answered; for a device behind an I/O system, the I/O system's.
  std::uint8_t polling_address = 0;
  // For a device behind an I/O system: its index in the system's list (command 84).
  std::optional<std::uint16_t> sub_device;
  wire::DeviceIdentity identity;
  std::optional<std::string> tag;  // nothing when command 13 got no answer
  bool described = false;          // whether the component describes its type
};

// Told what the scan does while it does it.
class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  virtual void Polling(std::uint8_t address) = 0;
  virtual void Found(const FoundDevice& device) = 0;
  // Something answered at the address, but no reply could be read.
  virtual void Unreadable(std::uint8_t address, const std::string& tried) = 0;
};

// Polls every address of `range` on `link`. Throws wire::LinkError when the link fails.
std::vector<FoundDevice> Scan(links::FrameLink& link, AddressRange range,
                              const DescribedType& component, ScanProgress& progress);

// The listing: a heading, one line per device, a last line that counts them.
std::string ScanHeading();
std::string ScanLine(const FoundDevice& device);
std::string ScanSummary(const std::vector<FoundDevice>& devices, AddressRange range,
                        const std::string& where);
// The JSON of docs/serial.md.
Json ScanJson(const std::vector<FoundDevice>& devices, AddressRange range,
              const std::string& where);

// What `ddhost scan` prints as the scan goes: with `json` the whole JSON at the end, otherwise
// the heading and a line per device as each is found. On a terminal (`progress` not null) a
// line on it tells which address is being polled, rewritten in place.
class ScanPrinter : public ScanProgress {
 public:
  ScanPrinter(std::ostream& out, std::ostream& notes, std::ostream* progress, bool json,
              AddressRange range, std::string where);
  void Polling(std::uint8_t address) override;
  void Found(const FoundDevice& device) override;
  void Unreadable(std::uint8_t address, const std::string& tried) override;
  // After the scan: the summary, or the JSON.
  void Finish(const std::vector<FoundDevice>& devices);

 private:
  void ClearProgress();

  std::ostream& out_;
  std::ostream& notes_;
  std::ostream* progress_;
  bool json_;
  AddressRange range_;
  std::string where_;
  bool heading_shown_ = false;
  std::size_t progress_width_ = 0;
};

}  // namespace ddhost
