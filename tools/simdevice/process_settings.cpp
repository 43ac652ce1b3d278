/*
 * Maps named entries onto the fields of ProcessSettings through three lookups: the flow profile's
 * name, a table of real numbers with their ranges, and a table of whole numbers with theirs.
 * SetProcessEntry checks a value against its entry's range and writes the field only when it fits,
 * returning a message otherwise. ProcessEntry reads a field back as a variant, and ProcessEntries
 * walks the same tables so a state file lists the profile, then the numbers, then the wholes.
 * IsProcessEntry asks ProcessEntry on default settings, so a name is an entry exactly when the
 * profile key or a table holds it.
 */
#include "tools/simdevice/process_settings.h"

#include <array>
#include <cmath>

namespace device {
namespace {

// The index here is the FlowProfile value: SetProcessEntry casts the matched index to FlowProfile
// and ProcessEntry indexes by it, so this order has to follow the enum's order.
constexpr std::array<std::string_view, 4> kProfileNames = {"constant", "ramp", "sine", "steps"};

// The largest number any setting takes: some 30 years in seconds, and far beyond any flow.
constexpr double kLargest = 1e9;

// std::to_string writes six decimals, so trailing zeros and then a bare point are cut: 0.05 gives
// "0.050000" then "0.05", and 3600 gives "3600.000000", then "3600.", then "3600".
std::string FormatLimit(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// One number of the settings and the range it must lie in.
struct NumberEntry {
  std::string_view name;
  // A pointer to member, so one table serves both writing a setting and reading it back.
  double ProcessSettings::*field;
  double low;
  double high;
  bool low_excluded;  // the range starts just above `low`
};

// Periods exclude their low end, so a period of 0 is refused with "expected a number above 0 up to
// 1000000000".
constexpr NumberEntry kNumbers[] = {
    {"process.flow_amplitude", &ProcessSettings::flow_amplitude, 0, kLargest, false},
    {"process.flow_period", &ProcessSettings::flow_period, 0, kLargest, true},
    {"process.flow_noise", &ProcessSettings::flow_noise, 0, kLargest, false},
    {"process.density_drift", &ProcessSettings::density_drift, 0, kLargest, false},
    {"process.density_period", &ProcessSettings::density_period, 0, kLargest, true},
    {"process.temperature_drift", &ProcessSettings::temperature_drift, 0, kLargest, false},
    {"process.temperature_period", &ProcessSettings::temperature_period, 0, kLargest, true},
    {"process.time", &ProcessSettings::time, 0, kLargest, false},
    {"hart.burst_period", &ProcessSettings::burst_period, kShortestBurstPeriod, kLongestBurstPeriod,
     false},
    {"hart.burst_max_period", &ProcessSettings::burst_max_period, kShortestBurstPeriod,
     kLongestBurstPeriod, false},
};

struct WholeEntry {
  std::string_view name;
  std::int32_t ProcessSettings::*field;
  std::int32_t low;
  std::int32_t high;
};

// Every high bound here lies within std::int32_t, so the cast after the range check keeps the
// value.
constexpr WholeEntry kWholes[] = {
    {"process.flow_steps", &ProcessSettings::flow_steps, 2, 1000},
    {"process.seed", &ProcessSettings::seed, 0, 2147483647},
    {"hart.tertiary_variable", &ProcessSettings::tertiary_variable, 0, 255},
    {"hart.quaternary_variable", &ProcessSettings::quaternary_variable, 0, 255},
    {"hart.response_preambles", &ProcessSettings::response_preambles, 5, 20},
    {"hart.burst_mode", &ProcessSettings::burst_mode, 0, 1},
    {"hart.burst_command", &ProcessSettings::burst_command, 1, 3},
};

constexpr std::string_view kProfile = "process.flow_profile";

}  // namespace

bool IsProcessEntry(std::string_view name) {
  // The default settings only serve to test the name; the value found is discarded.
  return ProcessEntry(ProcessSettings{}, name).has_value();
}

std::string SetProcessEntry(ProcessSettings& settings, std::string_view name,
                            const host::Variant& value) {
  const std::string_view key = name;
  // Only a text value that exactly matches one of the names is taken; any other type or spelling
  // gets the message.
  if (key == kProfile) {
    if (value.type() == host::Variant::Type::Text) {
      for (std::size_t i = 0; i < kProfileNames.size(); ++i) {
        if (value.AsText() == kProfileNames[i]) {
          settings.flow_profile = static_cast<FlowProfile>(i);
          return {};
        }
      }
    }
    return "expected constant, ramp, sine or steps";
  }
  for (const NumberEntry& entry : kNumbers) {
    if (key != entry.name) continue;
    // A non-numeric value becomes NaN, which fails the finiteness test below and so gets the range
    // message.
    const double number = value.IsNumeric() ? value.ToNumber() : NAN;
    const bool above_low = entry.low_excluded ? number > entry.low : number >= entry.low;
    if (!std::isfinite(number) || !above_low || number > entry.high) {
      return std::string("expected a number ") + (entry.low_excluded ? "above " : "from ") +
             FormatLimit(entry.low) + (entry.low_excluded ? " up to " : " to ") +
             FormatLimit(entry.high);
    }
    // The field changes only after every check has passed, so a refused value leaves the settings
    // as they were.
    settings.*entry.field = number;
    return {};
  }
  for (const WholeEntry& entry : kWholes) {
    if (key != entry.name) continue;
    const double number = value.IsNumeric() ? value.ToNumber() : NAN;
    // Written as a negation so that NaN, which fails both comparisons, is refused; 2.5 for
    // flow_steps lies in range but differs from its floor, giving "expected a whole number from 2
    // to 1000".
    if (!(number >= entry.low && number <= entry.high) || number != std::floor(number)) {
      return "expected a whole number from " + std::to_string(entry.low) + " to " +
             std::to_string(entry.high);
    }
    settings.*entry.field = static_cast<std::int32_t>(number);
    return {};
  }
  return "no such process entry";
}

std::optional<host::Variant> ProcessEntry(const ProcessSettings& settings, std::string_view name) {
  const std::string_view key = name;
  if (key == kProfile) {
    return host::Variant::Text(
        std::string(kProfileNames[static_cast<std::size_t>(settings.flow_profile)]));
  }
  for (const NumberEntry& entry : kNumbers) {
    if (key == entry.name) return host::Variant::Double(settings.*entry.field);
  }
  for (const WholeEntry& entry : kWholes) {
    if (key == entry.name) return host::Variant::Long(settings.*entry.field);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, host::Variant>> ProcessEntries(const ProcessSettings& settings) {
  std::vector<std::pair<std::string, host::Variant>> entries;
  const auto add = [&](std::string_view name) {
    // The dereference relies on ProcessEntry finding each name passed here, which holds because
    // both walk the same key and tables.
    entries.emplace_back(std::string(name), *ProcessEntry(settings, name));
  };
  add(kProfile);
  for (const NumberEntry& entry : kNumbers) add(entry.name);
  for (const WholeEntry& entry : kWholes) add(entry.name);
  return entries;
}

}  // namespace device
