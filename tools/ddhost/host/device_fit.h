#pragma once

// Whether a device is of the type the component describes. The component tells its device type
// through its universal items: the manufacturer codes and device types that `manufacturer_id`
// and `device_type` offer, the ranges it gives `transmitter_revision` (the device revision) and
// `universal_revision`. A device whose command 0 gives other codes is another device type: the
// component's commands and variables would be read into it as if they were its own.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/kernel_information.h"
#include "refhost/model.h"
#include "tools/hartio/wire/device_identity.h"

namespace ddhost {

struct DescribedType {
  // Empty: the component names none, so any is taken.
  std::vector<std::int32_t> manufacturers;
  std::vector<std::int32_t> device_types;
  std::optional<double> lowest_device_revision;
  std::optional<double> highest_device_revision;
  std::optional<double> lowest_universal_revision;
  std::optional<double> highest_universal_revision;
};

// What the component of `model` describes, computed through the model.
DescribedType TypeOfComponent(refhost::Model& model);

// "manufacturer 17, device type 83, device revision 5"
std::string DescribeType(const DescribedType& type);

// Whether the device's identity lies within the type.
bool Describes(const DescribedType& type, const wire::DeviceIdentity& identity);

// Stops with a DeviceError when the device at `where` is not of the component's type; with
// `force`, writes a note to `notes` (when given) and goes on.
void CheckDeviceFits(refhost::Model& model, host::IKernelInformation* information,
                     const wire::DeviceIdentity& identity, const std::string& where, bool force,
                     std::ostream* notes);

}  // namespace ddhost
