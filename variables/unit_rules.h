#pragma once

// The unit rules: which unit text a parameter shows, chosen from the current values of other
// variables. The rules are data (unit_rules.cpp); WriteRuleUnit() is the one routine that reads
// them.

#include <span>
#include <string_view>

#include "host/host_classes.h"
#include "host/item_model.h"
#include "host/variable.h"
#include "variables/condition.h"
#include "variables/inline_list.h"
#include "variables/variable_record.h"

namespace variables {

// How a table text is shown: as it stands, per pulse ("|en|g" → "|en|g/P") or in the overflow
// form ("|en|g" → "|en|E7 g").
enum class UnitForm : std::uint8_t { Plain, PerPulse, Overflow };

// A quantity's unit: row v of `table`, v being the current value of `selector`. Where `only_when`
// is given and does not hold, the unit is `otherwise` instead.
struct QuantityUnit {
  std::span<const EnumEntry> table;
  std::string_view selector;
  const Condition* only_when = nullptr;
  std::string_view otherwise;
};

// One case of a rule that chooses by an assignment code: a quantity's unit in a form, or a
// fixed text.
struct UnitCase {
  std::int32_t code = 0;
  const QuantityUnit* quantity = nullptr;  // null: `text`
  UnitForm form = UnitForm::Plain;
  std::string_view text;
};

// A test that must hold before the rule looks further; when it fails, the unit is `otherwise`.
struct UnitPrecondition {
  const Condition* condition = nullptr;
  std::string_view otherwise;
};

// A unit rule: its preconditions in order, then either one quantity (`selector` empty) or the
// case whose code equals the current value of `selector`. No matching case or row: no unit
// beyond the empty preset.
struct UnitRuleSpec {
  InlineList<UnitPrecondition, 2> preconditions;
  const QuantityUnit* quantity = nullptr;
  std::string_view selector;
  std::span<const UnitCase> cases;
};

const UnitRuleSpec& RuleOf(UnitRule rule);

// The unit step of a parameter with a unit rule: ConstantUnit(""), then, as the rule decides,
// ConstantUnit once more with the chosen text.
void WriteRuleUnit(UnitRule rule, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable);

// `text` in `form`, composed in `buffer` where the form changes it. A text too long for the
// buffer is returned as it stands.
std::string_view ComposeUnit(std::string_view text, UnitForm form, std::span<char> buffer);

}  // namespace variables
