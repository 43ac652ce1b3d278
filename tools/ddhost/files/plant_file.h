#pragma once

// The devices of a plant for `ddhost serve` (docs/plant-file.md): from a plant file, one device
// per line, or N alike devices from `--devices N`. Each device has its tag, device id and polling
// address, and may take a state file and settings of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/simdevice/factory_configuration.h"

namespace ddhost {

// The most devices one server holds.
inline constexpr std::size_t kMostPlantDevices = 10'000;
// The most ddhost reads of a plant file: some 400 bytes a device.
inline constexpr std::size_t kMaxPlantFileBytes = 4 * 1024 * 1024;
// Device ids of a plant count up from the factory device's.
inline constexpr std::uint32_t kFirstPlantDeviceId = device::kFactoryDeviceId;

struct PlantDevice {
  std::string tag;
  std::uint32_t device_id = 0;
  std::uint8_t polling_address = 0;
  std::string state_file;         // empty: none; a path as ddhost opens it
  std::vector<std::string> sets;  // NAME=VALUE, as --set takes them
  std::string where;              // what errors about this device begin with: "plant.txt:3: "
};

// The tag of the device at `position` (from 1) when none is given: "FT-00001".
std::string DefaultPlantTag(std::size_t position);

// `count` devices (1 to kMostPlantDevices) at polling address 0, with the default tags and
// device ids counting up from kFirstPlantDeviceId.
std::vector<PlantDevice> AlikeDevices(std::size_t count);

// Parses a plant file's text. `source` names it in errors; `folder` is where state files named
// by a relative path lie. Throws UsageError "SOURCE:LINE: …" on the first fault, and for a device
// id or tag that two devices share.
std::vector<PlantDevice> ParsePlant(std::string_view text, std::string_view source,
                                    const std::string& folder);

// Reads and parses a plant file (a regular file of at most kMaxPlantFileBytes).
std::vector<PlantDevice> ReadPlantFile(const std::string& path);

}  // namespace ddhost
