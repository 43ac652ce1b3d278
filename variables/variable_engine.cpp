/*
 * Turns a VariableRecord into calls on the host variable. ComputeAttributes walks the record's
 * step list in the list's own order and hands each step to its writer. A step whose data the
 * record lacks writes nothing. ComputeValidity runs only the validity writer, so both routines set
 * Valid the same way for the same record.
 */
#include "variables/variable_engine.h"

#include "host/item_access.h"
#include "variables/engine_steps.h"
#include "variables/unit_rules.h"

namespace variables {
namespace {

// Reads the variable's class flags, clears all 13 and sets the record's, in its order.
void WriteClassFlags(const VariableRecord& record, host::Variable& variable) {
  // A null flags object skips the step entirely, leaving whatever flags the host already holds.
  const host::ClassFlagsPtr flags = variable.ClassFlags();
  if (!flags) return;
  // Clearing every index first makes the record's flags replace earlier ones rather than add to
  // them; the second loop sets them in the record's list order.
  for (std::int32_t i = 0; i < kClassFlagCount; ++i) flags->Flag(i, false);
  for (const VariableClass index : record.classes) flags->Flag(index, true);
}

void WriteUnit(const Unit& unit, host::Kernel& kernel, host::HostClasses& classes,
               host::Variable& variable) {
  // None writes nothing, so the host keeps its unit; only Rule writes the empty preset, inside
  // WriteRuleUnit.
  switch (unit.kind) {
    case Unit::Kind::None:
      return;
    case Unit::Kind::Text:
      variable.ConstantUnit(unit.text);
      return;
    case Unit::Kind::Rule:
      WriteRuleUnit(unit.rule, kernel, classes, variable);
      return;
  }
}

// A new list holding `methods`, each added in front of those before it.
template <std::size_t N>
host::ReferenceListPtr ActionList(const InlineList<std::string_view, N>& methods,
                                  host::HostClasses& classes) {
  host::ReferenceListPtr list = classes.NewReferenceList();
  // When the host gives no list, the null pointer is returned, and WriteEditActions or the read
  // step passes it to the variable as it is.
  if (!list) return list;
  for (const std::string_view method : methods) {
    list->Add(host::NewReference(classes, method, host::ItemKind::Method), 1, 0);
  }
  return list;
}

void WriteEditActions(const VariableRecord& record, host::HostClasses& classes,
                      host::Variable& variable) {
  if (!record.pre_edit_actions.empty()) {
    variable.PreEditActions(ActionList(record.pre_edit_actions, classes));
  }
  if (!record.post_edit_actions.empty()) {
    variable.PostEditActions(ActionList(record.post_edit_actions, classes));
  }
}

}  // namespace

// Untouched returns before any call. Valid and Rule both write true first, and a rule then
// overwrites that with its result. A Rule kind with a null condition stays at true.
void WriteValidity(const Validity& validity, host::Kernel& kernel, host::HostClasses& classes,
                   host::Variable& variable) {
  if (validity.kind == Validity::Kind::Untouched) return;
  variable.Valid(true);
  if (validity.kind == Validity::Kind::Rule && validity.rule != nullptr) {
    variable.Valid(Evaluate(*validity.rule, kernel, classes));
  }
}

void ComputeAttributes(const VariableRecord& record, host::Kernel& kernel,
                       host::ComponentModel& model, host::Variable& variable) {
  host::HostClasses& classes = model.Classes();
  // Steps run in the record's order, which differs between records: kActionsBeforeHandlingSteps
  // writes the edit action lists before the handling flags.
  for (const Step step : record.steps) {
    switch (step) {
      case Step::Validity:
        WriteValidity(record.validity, kernel, classes, variable);
        break;
      case Step::Help:
        if (!record.help.empty()) variable.Help(record.help);
        break;
      case Step::Label:
        if (!record.label.empty()) variable.Label(record.label);
        break;
      case Step::Classes:
        if (!record.classes.empty()) WriteClassFlags(record, variable);
        break;
      case Step::Handling:
        WriteHandling(record.handling, kernel, classes, variable);
        break;
      case Step::Unit:
        WriteUnit(record.unit, kernel, classes, variable);
        break;
      case Step::EditActions:
        WriteEditActions(record, classes, variable);
        break;
      case Step::ReadActions:
        if (!record.post_read_actions.empty()) {
          variable.PostReadActions(ActionList(record.post_read_actions, classes));
        }
        break;
      case Step::Type:
        WriteTypeRecord(record.type, kernel, classes, variable);
        break;
    }
  }
}

void ComputeValidity(const VariableRecord& record, host::Kernel& kernel,
                     host::ComponentModel& model, host::Variable& variable) {
  WriteValidity(record.validity, kernel, model.Classes(), variable);
}

}  // namespace variables
