#include "tools/ddhost/host/device_setup.h"

#include "refhost/references.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/name_suggestion.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

// A whole number outside the range the component gives its variable: the polling address
// (0 to 15 under HART 5), the request preambles, the revisions. The device takes no such value
// by a write, and one set anyway leaves a device that no host reaches as the component describes
// it (at a polling address outside 0 to 15 it answers no short frame at all). Floating-point
// values are left alone: some of their ranges follow other values of the configuration.
std::string OutsideRange(device::SimulatedDevice& device, const std::string& name,
                         wire::WireType type, const host::Variant& value) {
  if (!wire::IsWholeNumberVariable(type) || !value.IsNumeric()) return {};
  const device::SimulatedDevice::Range range = device.RangeOf(name);
  if (!range.min && !range.max) return {};
  const auto [wire_low, wire_high] = wire::WholeNumberLimits(type);
  const double low = range.min.value_or(wire_low);
  const double high = range.max.value_or(wire_high);
  const double number = value.ToNumber();
  if (number >= low && number <= high) return {};
  return FormatNumber(number) + " is outside its range, " + FormatNumber(low) + " to " +
         FormatNumber(high);
}

std::vector<std::string> VariableNames(const device::SimulatedDevice& device) {
  std::vector<std::string> names;
  const auto& slots = device.definitions().value_slots();
  for (const refhost::RefVariable* variable : slots) {
    names.push_back(refhost::NameOf(variable->reference));
  }
  return names;
}

}  // namespace

void SetDeviceValue(device::SimulatedDevice& device, const std::string& name,
                    const host::Variant& value, const std::string& where) {
  if (!device.Has(name)) {
    const std::vector<std::string> names = VariableNames(device);
    throw UsageError(where + "unknown variable " + Quoted(name) + SuggestionSuffix(name, names));
  }
  const wire::WireType type = device.TypeOf(name);
  if (wire::WireSize(type) > 0) {
    std::vector<std::uint8_t> scratch;
    if (const std::string problem = wire::Encode(type, value, scratch); !problem.empty()) {
      throw UsageError(where + name + ": " + problem);
    }
  }
  if (const std::string problem = OutsideRange(device, name, type, value); !problem.empty()) {
    throw UsageError(where + name + ": " + problem);
  }
  if (const std::string problem = device.SettingProblem(name, value); !problem.empty()) {
    throw UsageError(where + name + ": " + problem);
  }
  // A packed ASCII text (the tag) is held as a write would leave it, in capitals: a device looked
  // for by its tag is then found whichever case it was given in.
  const bool packed = type.code == static_cast<std::int32_t>(host::TypeCode::PackedAscii);
  device.Set(name, packed ? wire::AsCarried(type, value) : value);
}

void ApplyDeviceState(device::SimulatedDevice& device, const DeviceStateOptions& state) {
  if (state.blank) device.Clear();
  if (!state.state_file.empty()) {
    for (const StateEntry& entry : ReadStateFile(state.state_file)) {
      SetDeviceValue(
          device, entry.name, entry.value,
          Printable(state.state_file, kShownPathBytes) + ":" + std::to_string(entry.line) + ": ");
    }
  }
  ApplySets(device, state.sets, "--set ", "--set: ");
}

void ApplySets(device::SimulatedDevice& device, const std::vector<std::string>& sets,
               const std::string& where_form, const std::string& where) {
  for (const std::string& set : sets) {
    const auto equals = set.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError(where_form + Printable(set) + ": expected NAME=VALUE");
    }
    const std::string name = set.substr(0, equals);
    SetDeviceValue(device, name, ParseSetValue(std::string_view(set).substr(equals + 1)), where);
  }
}

}  // namespace ddhost
