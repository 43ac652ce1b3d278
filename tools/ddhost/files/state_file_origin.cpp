#include "tools/ddhost/files/state_file_origin.h"

#include <algorithm>
#include <iterator>

namespace ddhost {
namespace {

struct IdentityValue {
  const char* variable;
  const char* said;
};

constexpr IdentityValue kIdentity[] = {
    {"manufacturer_id", "manufacturer"},
    {"device_type", "device type"},
    {"transmitter_revision", "device revision"},
};

std::string Said(const char* said, const host::Variant& value) {
  return std::string(said) + " " + (value.IsEmpty() ? "(none)" : FormatStateValue(value));
}

}  // namespace

bool IsIdentityValue(const std::string& name) {
  return std::any_of(std::begin(kIdentity), std::end(kIdentity),
                     [&](const IdentityValue& value) { return name == value.variable; });
}

std::optional<std::string> OtherDevice(
    const std::vector<StateEntry>& file,
    const std::function<host::Variant(const std::string&)>& device_value) {
  std::string in_file;
  std::string in_device;
  bool differs = false;
  for (const IdentityValue& identity : kIdentity) {
    const auto entry = std::find_if(file.begin(), file.end(), [&](const StateEntry& held) {
      return held.name == identity.variable;
    });
    if (entry == file.end()) continue;
    const host::Variant device = device_value(identity.variable);
    if (!entry->value.IsNumeric() || !device.IsNumeric() ||
        entry->value.ToNumber() != device.ToNumber()) {
      differs = true;
    }
    if (!in_file.empty()) {
      in_file += ", ";
      in_device += ", ";
    }
    in_file += Said(identity.said, entry->value);
    in_device += Said(identity.said, device);
  }
  if (!differs) return std::nullopt;
  return in_file + "; the device is " + in_device;
}

}  // namespace ddhost
