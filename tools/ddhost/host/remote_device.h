#pragma once

// ddhost with a device across a link (HART-IP or a serial line): opening the link that
// `--device` names, and the host's first read of every value that the device's commands carry.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/variant.h"
#include "refhost/model.h"
#include "tools/ddhost/host/session.h"
#include "tools/hartio/links/addressed_device.h"
#include "tools/hartio/wire/hart_link.h"

namespace ddhost {

// The state options set up the simulated device in this process; with a remote device they are
// a usage error.
void RefuseStateOptions(const DeviceStateOptions& state);

// The frame link that `where.url` names (hartip://… or serial:…), with the polling address it
// gives. Throws UsageError for a URL that is not one, and DeviceError when the link cannot be
// opened. Notes on what a port could not do go to `where.notes`.
struct OpenedLink {
  std::unique_ptr<links::FrameLink> link;
  std::uint8_t polling_address = 0;
  // Behind a server of many devices: the device the URL chose by its id or tag.
  std::optional<std::uint32_t> device_id;
  std::string tag;
  std::optional<wire::LongAddress> long_address;
};
OpenedLink OpenLink(const DeviceChoice& where);

// The link to an I/O system (a gateway) when `where` names one: a URL that chooses no device
// behind a server (no id, tag or polling address but 0) and leads to a server whose device at
// polling address 0 is an I/O system. Nothing for any other device. Throws as OpenLink, and
// DeviceError when nothing answers.
std::unique_ptr<links::FrameLink> OpenIoSystem(const DeviceChoice& where);

// Connects to the device of `where.url` and asks for its identity. Throws UsageError for a URL
// that is not one, and DeviceError when the device cannot be reached or does not identify itself.
std::unique_ptr<links::AddressedDevice> OpenRemoteDevice(const DeviceChoice& where);

// Starts the host's values from the factory configuration as frames carry them (what no read
// command carries stays so: the host's own values), then sends every read command: each
// array-member read once per parameter number of its index variable, then the other read
// commands, so that command 2 follows the device's own output assignment. The index variables
// are left as they were. A value that a read is meant to carry but that no reply brought (a
// refusal, a device that stayed busy, a reply without data) is left empty and returned, in
// registration order; a link that fails throws DeviceError.
std::vector<UnreadValue> ReadRemoteDeviceState(Session& session);

// Every variable that holds a value in the host's model, in registration order.
std::vector<std::pair<std::string, host::Variant>> HostValues(const refhost::Model& model);

}  // namespace ddhost
