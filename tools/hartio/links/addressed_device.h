#pragma once

// A device reached through a frame link, as the host's HART link: it asks the device at a
// polling address for its identity with command 0 in a short frame, and from then on sends every
// command in a long frame to the device's long address. The same for every kind of link.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/hartio/links/frame_link.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/hart_link.h"

namespace links {

// Which device of the link: the one at a polling address, or, behind a gateway with many
// devices, the one with a device id (its manufacturer and device type told by the device at the
// polling address), the one with a tag (command 11 to the broadcast address) or the one with a
// long address (asked for command 0 by it). At most one of device_id, tag and long_address.
struct DeviceSelection {
  std::uint8_t polling_address = 0;
  std::optional<std::uint32_t> device_id;
  std::string tag;
  std::optional<wire::LongAddress> long_address;
};

class AddressedDevice : public wire::HartLink {
 public:
  // Asks for the identity. Throws wire::LinkError when nothing answers at the polling address,
  // or what answers gives no identity.
  AddressedDevice(std::unique_ptr<FrameLink> link, std::uint8_t polling_address);
  // The same for the device `selection` names; also throws when no device has that id or tag.
  AddressedDevice(std::unique_ptr<FrameLink> link, const DeviceSelection& selection);

  // The reply's data bytes. A reply that says the device cannot take the request yet (busy, a
  // delayed response) is not the answer: the same request goes again after the pause its
  // response code asks for, up to five times, and the last reply stands. Throws
  // wire::LinkError when the device stays silent (except to command 11, where silence means
  // another tag), reports a communication error, or the link fails.
  std::optional<std::vector<std::uint8_t>> Answer(std::int32_t command,
                                                  std::span<const std::uint8_t> request) override;

  const wire::DeviceIdentity& identity() const { return identity_; }
  std::uint8_t polling_address() const { return polling_address_; }
  // The long address the requests carry, with the primary master's bit.
  const wire::LongAddress& address() const { return address_; }
  FrameLink& link() { return *link_; }

 private:
  std::unique_ptr<FrameLink> link_;
  std::uint8_t polling_address_ = 0;
  wire::DeviceIdentity identity_;
  wire::LongAddress address_{};
  // The last request that the device could not take stayed so through every try.
  bool stayed_busy_ = false;
};

// The reply's data, or a LinkError when it reports a communication error (the device received
// the request damaged, every try).
std::vector<std::uint8_t> CheckedData(const wire::Frame& reply, const std::string& where);

}  // namespace links
