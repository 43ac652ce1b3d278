#pragma once

// The record of one variable: everything its definition routine writes, as constant data. One
// engine (variable_engine.h) turns a record into the host calls; the catalogue files hold one
// record per variable.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/variable.h"
#include "variables/condition.h"
#include "variables/inline_list.h"

namespace variables {

// The steps of a definition routine, one letter each, in the order the routine takes them:
//   V validity (Valid(true), then the rule's result where the variable has a rule)
//   H help          L label          C class flags (read, clear all 13, set the record's)
//   A handling (clear both flags, then the handling rule)
//   U constant unit (the record's text or unit rule)
//   E edit action lists (pre-edit, then post-edit)   X post-read action list
//   T type record
// A step whose data the record lacks is skipped (no unit, no action list, …).
enum class Step : std::uint8_t {
  Validity,
  Help,
  Label,
  Classes,
  Handling,
  Unit,
  EditActions,
  ReadActions,
  Type
};

// A routine's steps, written as their letters ("VCLAUET") and checked when the record is
// compiled: a letter that names no step does not compile.
class Steps {
 public:
  static constexpr std::size_t kCapacity = 9;

  consteval Steps(const char* letters) : Steps(std::string_view(letters)) {}
  consteval Steps(std::string_view letters) : letters_(letters) {
    if (letters.size() > kCapacity) throw "Steps: more letters than there are steps";
    for (const char letter : letters) steps_[count_++] = StepOf(letter);
  }

  constexpr const Step* begin() const { return steps_.data(); }
  constexpr const Step* end() const { return steps_.data() + count_; }
  constexpr std::string_view letters() const { return letters_; }
  friend constexpr bool operator==(const Steps& a, const Steps& b) {
    return a.letters_ == b.letters_;
  }

 private:
  static consteval Step StepOf(char letter) {
    switch (letter) {
      case 'V':
        return Step::Validity;
      case 'H':
        return Step::Help;
      case 'L':
        return Step::Label;
      case 'C':
        return Step::Classes;
      case 'A':
        return Step::Handling;
      case 'U':
        return Step::Unit;
      case 'E':
        return Step::EditActions;
      case 'X':
        return Step::ReadActions;
      case 'T':
        return Step::Type;
      default:
        throw "Steps: a letter that names no step";
    }
  }

  std::array<Step, kCapacity> steps_{};
  std::size_t count_ = 0;
  std::string_view letters_;
};

inline constexpr Steps kParameterSteps = "VCLAUET";
// The one parameter that sets its action lists before its handling.
inline constexpr Steps kActionsBeforeHandlingSteps = "VCLEAUT";

// The class flags a record sets (13 flags, index 0 to 12); only these indices are used.
enum VariableClass : std::int8_t {
  kDeviceParameter = 2,            // every device-specific parameter but a few
  kTransferFunctionClass = 4,      // transfer_function only
  kUniversal = 7,                  // the HART universal items that every host reads first
  kIdentification = 8,             // the other universal items and the identification entries
  kDynamic = host::kClassDynamic,  // values that change by themselves
  kStatus = 10,                    // the status and response bytes
  kHostOnly = host::kClassLocal,   // variables that live only on the host side
};
inline constexpr std::int32_t kClassFlagCount = 13;

// How the handling step sets the read and write flags; the rules are data (handling_rules.h).
enum class HandlingRule : std::uint8_t {
  Read,           // index 1
  ReadWrite,      // indices 1 and 0
  Write,          // index 0 only
  Unlocked,       // 1; 0 too when unlocked
  Service,        // 1; 0 too in service or administrator access
  Administrator,  // 1; 0 too in administrator access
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
inline constexpr std::size_t kUnitRuleCount = static_cast<std::size_t>(UnitRule::CurrentOutput) + 1;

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
  InlineList<std::int8_t, 3> status_classes;
  InlineList<OutputStatusSpec, 1> output_statuses;
};

// Entries whose descriptions are copied, at fill time, from another variable's enumeration.
struct CopiedEntries {
  std::string_view lookup;  // empty: no copied entries
  std::span<const std::int32_t> values;
  bool as_bits = false;  // bit entries, with Action, ClassFlags and StatusClasses set to none
};

// An end of a variable's range: a constant, or a factor times another variable's current value
// (`.max = Times(1.1, "MEASVARDENSITY")`), read at every call.
struct Limit {
  constexpr Limit(double constant) : factor(constant) {}
  constexpr Limit(ScaledValue scaled) : factor(scaled.factor), variable(scaled.variable) {}
  constexpr bool scaled() const { return !variable.empty(); }

  double factor = 0;  // the limit itself where no variable scales it
  std::string_view variable;
};

struct TypeSpec {
  host::TypeCode code = host::TypeCode::Float;
  std::int16_t size = 0;  // not written for floating point
  // Formats of the variable's own, written after the defaults "%G"; empty: none of its own.
  std::string_view display_format;
  std::string_view edit_format;
  std::optional<Limit> min;
  std::optional<Limit> max;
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
  Steps steps = kParameterSteps;
  std::string_view label;
  std::string_view help;
  InlineList<VariableClass, 3> classes;
  HandlingRule handling = HandlingRule::Read;
  Unit unit;
  Validity validity = kAlwaysValid;
  // Methods in the order the routine adds them (each in front of those before).
  InlineList<std::string_view, 4> pre_edit_actions;
  InlineList<std::string_view, 4> post_edit_actions;
  InlineList<std::string_view, 1> post_read_actions;
  TypeSpec type;
};

}  // namespace variables
