#pragma once

// The record of one variable: everything its definition routine writes, as constant data. One
// engine (variable_engine.h) turns a record into the host calls; the catalogue files hold one
// record per variable.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "frame/inline_list.h"
#include "host/variable.h"
#include "variables/condition.h"

namespace variables {

// The steps of a definition routine, one letter each, in the order the routine takes them:
//   V validity (Valid(true), then the rule's result where the variable has a rule)
//   H help          L label          C class flags (read, clear all 13, set the record's)
//   A handling (clear both flags, then the handling rule)
//   U constant unit (the record's text or unit rule)
//   E edit action lists (pre-edit, then post-edit)   X post-read action list
//   T type record
// A step whose data the record lacks is skipped (no unit, no action list, …).
inline constexpr std::string_view kParameterSteps = "VCLAUET";
// The one parameter that sets its action lists before its handling.
inline constexpr std::string_view kActionsBeforeHandlingSteps = "VCLEAUT";

enum class HandlingRule : std::uint8_t {
  Read,           // index 1
  ReadWrite,      // indices 1 and 0
  Write,          // index 0 only
  Unlocked,       // 1; 0 too when HMISTATELOCKING > 0
  Service,        // 1; 0 too when HMISTATELOCKING = 2 or 3
  Administrator,  // 1; 0 too when HMISTATELOCKING = 3
  Density,        // 1; 0 too when MEASVARDENSITY > 0
  HeaderStatus,   // by __ZAV__LASTCOMMUNICATIONSTATUS and header_state
};

// Units that depend on other variables' values (see unit_rules.h).
enum class UnitRule : std::uint8_t {
  MassFlow,
  VolumeFlow,
  CorrectedVolumeFlow,
  Density,
  ReferenceDensity,
  Temperature,
  Totalizer1,
  Totalizer2,
  Totalizer1Overflow,
  Totalizer2Overflow,
  PulseValue,
  FrequencyOutput,
  StatusOutputOn,   // the status output rule of STATERELOUTPVALON (with its case 6)
  StatusOutputOff,  // the status output rule of STATERELOUTPVALOFF
  Simulation,
  LowFlowCutOff,
  CurrentOutput,
};

// What the U step writes: nothing, a constant text, or the text a unit rule chooses (after
// first writing the empty string).
struct Unit {
  enum class Kind : std::uint8_t { None, Text, Rule };
  Kind kind = Kind::None;
  std::string_view text;
  UnitRule rule = UnitRule::MassFlow;
};
constexpr Unit UnitText(std::string_view text) {
  return Unit{Unit::Kind::Text, text, {}};
}
constexpr Unit ByRule(UnitRule rule) {
  return Unit{Unit::Kind::Rule, {}, rule};
}

// The validity routine and the V step.
struct Validity {
  enum class Kind : std::uint8_t {
    Untouched,  // the validity routine leaves Valid as the host holds it
    Valid,      // Valid(true)
    Rule,       // Valid(true), then Valid(rule)
  };
  Kind kind = Kind::Untouched;
  const Condition* rule = nullptr;
};
inline constexpr Validity kLeavesValidity{Validity::Kind::Untouched, nullptr};
inline constexpr Validity kAlwaysValid{Validity::Kind::Valid, nullptr};
constexpr Validity ValidWhen(const Condition& rule) {
  return Validity{Validity::Kind::Rule, &rule};
}

// One enumeration entry, added only when `only_when` holds (always when it is null).
struct EnumEntry {
  std::int32_t value = 0;
  std::string_view description;
  std::string_view help = "";
  const Condition* only_when = nullptr;
};

// OutputStatus of a bit: OutputKind, then Flag(0, fixed), Flag(1, bad).
struct OutputStatusSpec {
  std::int32_t kind = 0;
  bool fixed = false;
  bool bad = false;
};

// One bit of a bit enumeration with its status classes, in the order they are set.
struct BitEntry {
  std::int32_t bit = 0;
  std::string_view description;
  frame::InlineList<std::int8_t, 3> status_classes;
  frame::InlineList<OutputStatusSpec, 1> output_statuses;
};

// Entries whose descriptions are copied, at fill time, from another variable's enumeration.
struct CopiedEntries {
  std::string_view lookup;  // empty: no copied entries
  std::span<const std::int32_t> values;
  bool as_bits = false;  // bit entries, with Action, ClassFlags and StatusClasses set to none
};

struct TypeSpec {
  host::TypeCode code = host::TypeCode::Float;
  std::int16_t size = 0;  // not written for floating point
  // Formats of the variable's own, written after the defaults "%G"; empty: none of its own.
  std::string_view display_format;
  std::string_view edit_format;
  std::optional<double> min;
  std::optional<double> max;
  // PROCPARADENSITYSETVAL: 0.9 and 1.1 times the current MEASVARDENSITY.
  bool density_range = false;
  // A factor other than 1, written last (after the default 1).
  std::optional<double> scaling_factor;
  // EnumLimit of an enumeration, HighestBit of a bit enumeration.
  std::int32_t limit = 0;
  std::span<const EnumEntry> entries;
  std::span<const BitEntry> bits;
  CopiedEntries copied;
  // Index types: the item array whose element indices are the variable's values.
  std::string_view indexed_array;
};

struct VariableRecord {
  std::string_view name;
  std::string_view steps = kParameterSteps;
  std::string_view label;
  std::string_view help;
  frame::InlineList<std::int8_t, 3> classes;
  HandlingRule handling = HandlingRule::Read;
  Unit unit;
  Validity validity = kAlwaysValid;
  // Methods in the order the routine adds them (each in front of those before).
  frame::InlineList<std::string_view, 4> pre_edit_actions;
  frame::InlineList<std::string_view, 4> post_edit_actions;
  frame::InlineList<std::string_view, 1> post_read_actions;
  TypeSpec type;
};

}  // namespace variables
