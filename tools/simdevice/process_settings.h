#pragma once

// The simulated device's own settings beside the component's variables: how its process moves
// (the mass flow's profile and noise, the drift of density and temperature, the noise
// generator's seed, the process time the state was taken at), which transmitter variables are
// its third and fourth dynamic variables, how many response preambles it asks for and its burst
// mode. They are
// entries of the device state (`process.…`, `hart.…`), so a state file replays a process as well
// as a configuration. docs/simulated-device.md lists them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace device {

enum class FlowProfile : std::uint8_t { Constant, Ramp, Sine, Steps };

struct ProcessSettings {
  FlowProfile flow_profile = FlowProfile::Constant;
  double flow_amplitude = 0;  // kg/h, whatever unit the device shows
  double flow_period = 60;    // s
  std::int32_t flow_steps = 4;
  double flow_noise = 0;             // kg/h, the noise's standard deviation
  double density_drift = 0;          // kg/m³
  double density_period = 600;       // s
  double temperature_drift = 0;      // K
  double temperature_period = 1800;  // s
  std::int32_t seed = 1;
  double time = 0;  // s: the process time at which the state's values hold
  // Transmitter variable codes of the tertiary and quaternary variables (command 51).
  std::int32_t tertiary_variable = 7;
  std::int32_t quaternary_variable = 9;
  // Preambles the device asks for in front of its responses (command 59).
  std::int32_t response_preambles = 5;
  // Burst mode (commands 103, 105, 108 and 109): whether the device sends a command's reply on
  // its own, which command's, and how often (s).
  std::int32_t burst_mode = 0;
  std::int32_t burst_command = 3;
  double burst_period = 1;
  double burst_max_period = 60;
};

// The shortest and longest burst periods the device keeps (s).
inline constexpr double kShortestBurstPeriod = 0.05;
inline constexpr double kLongestBurstPeriod = 3600;

// Whether `name` names one of the settings ("process.…" or "hart.…").
bool IsProcessEntry(std::string_view name);

// Takes one entry into `settings`. Returns what is wrong with the value (and leaves `settings`
// alone), or an empty text.
std::string SetProcessEntry(ProcessSettings& settings, std::string_view name,
                            const host::Variant& value);

// Every entry of `settings`, in a fixed order, as a state file holds them.
std::vector<std::pair<std::string, host::Variant>> ProcessEntries(const ProcessSettings& settings);

// One entry's value; nothing for a name that is no entry.
std::optional<host::Variant> ProcessEntry(const ProcessSettings& settings, std::string_view name);

}  // namespace device
