/*
 * Finds which device values a request changed by comparing two snapshots by name.
 */
#include "tools/simdevice/write_record.h"

#include <unordered_map>

namespace device {

// Entries new in after, or unequal, are kept; names only in before are dropped, and a name
// repeated in before uses its first value.
DeviceValues ChangedValues(const DeviceValues& before, const DeviceValues& after) {
  std::unordered_map<std::string_view, const host::Variant*> held;
  held.reserve(before.size());
  for (const auto& [name, value] : before) held.emplace(name, &value);
  DeviceValues changed;
  for (const auto& [name, value] : after) {
    const auto found = held.find(name);
    if (found == held.end() || !(*found->second == value)) changed.emplace_back(name, value);
  }
  return changed;
}

}  // namespace device
