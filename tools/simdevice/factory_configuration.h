#pragma once

// The simulated device as it leaves the factory: a value for every variable and the built-in
// access codes. docs/simulated-device.md describes it; tests/data/factory_state.json holds the
// whole configuration as `ddhost save-state` writes it.

#include <cstdint>
#include <span>
#include <string_view>

#include "host/variant.h"

namespace device {

// The device id the device leaves the factory with (the display shows it as text too).
inline constexpr std::int32_t kFactoryDeviceId = 104017;

struct FactorySetting {
  enum class Kind : std::uint8_t { Integer, Number, Text };
  Kind kind = Kind::Integer;
  double number = 0;
  std::string_view text;

  // A long for an integer, a double for a number, a text for a text: the same values a state
  // file gives.
  host::Variant ToVariant() const;
};

constexpr FactorySetting Integer(std::int32_t value) {
  return {FactorySetting::Kind::Integer, static_cast<double>(value), {}};
}
constexpr FactorySetting Number(double value) {
  return {FactorySetting::Kind::Number, value, {}};
}
constexpr FactorySetting Text(std::string_view value) {
  return {FactorySetting::Kind::Text, 0, value};
}

struct FactoryValue {
  std::string_view name;
  FactorySetting setting;
};

// One value per variable, in the component's registration order.
std::span<const FactoryValue> FactoryValues();

// The device's own settings as it leaves the factory (process_settings.h): a mass flow that
// swings slowly around its value, with a little noise, and density and temperature that drift.
std::span<const FactoryValue> FactoryProcessValues();

// The codes that open the device's lock when written to HMIACCESSCODE. The customer's code is
// not built in: it is the device's current HMIPRIVATECODE.
struct AccessCodes {
  std::int32_t service = 0;
  std::int32_t administrator = 0;
};
const AccessCodes& FactoryAccessCodes();

}  // namespace device
