#pragma once

// Runs the variable engine on a record against our host and shows what it wrote: a fresh host
// variable per run, the device's values set by name, the journal with object ids left out.

#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost/model.h"
#include "support/fixture.h"
#include "variables/variable_engine.h"
#include "variables/variable_record.h"

namespace testing_support {

struct VariableProbe {
  // Every item counts as computed, so that the engine's reads through the Kernel compute nothing
  // on the side; a test computes what it needs (an item array, a lookup table) itself.
  VariableProbe() {
    for (const host::ItemPtr& item : fixture.model.item_list().items()) {
      if (refhost::RefItemState* state = refhost::StateOf(item)) state->computed = true;
    }
  }

  refhost::Model& model() { return fixture.model; }

  void Set(std::initializer_list<std::pair<std::string_view, double>> values) {
    for (const auto& [name, value] : values) {
      fixture.model.SetValue(name, host::Variant::Double(value));
    }
  }

  // A new variable, filled from `record` by the definition routine.
  std::shared_ptr<refhost::RefVariable> Attributes(const variables::VariableRecord& record) {
    auto variable = fixture.model.classes().Make<refhost::RefVariable>();
    Attributes(record, *variable);
    return variable;
  }
  void Attributes(const variables::VariableRecord& record, refhost::RefVariable& variable) {
    variables::ComputeAttributes(record, fixture.model.kernel(), fixture.model, variable);
  }
  void Validity(const variables::VariableRecord& record, refhost::RefVariable& variable) {
    variables::ComputeValidity(record, fixture.model.kernel(), fixture.model, variable);
  }

  static refhost::RefVariableType& Type(const refhost::RefVariable& variable) {
    return dynamic_cast<refhost::RefVariableType&>(*variable.type_record);
  }

  void Record() {
    fixture.model.journal().Clear();
    fixture.model.journal().Enable();
  }
  // The journal's lines without the ids of the objects called ("Variable.Label(...)"), and with
  // every object argument or result shown as a bare '#'.
  std::vector<std::string> Lines() const {
    static const std::regex kTarget("^([A-Za-z]+)#[0-9]+\\.");
    static const std::regex kId("#[0-9]+");
    std::vector<std::string> lines;
    for (const std::string& line : fixture.model.journal().Lines()) {
      lines.push_back(std::regex_replace(std::regex_replace(line, kTarget, "$1."), kId, "#"));
    }
    return lines;
  }

  // The four lines of one read of a variable's current value.
  static std::vector<std::string> Read(std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    return {"HostClasses.NewItemReference() -> #", "ItemReference.SetReference(" + quoted + ", 0)",
            "Kernel.GetVariable(#) -> #", "Variable.Value()"};
  }

  mutable Fixture fixture;
};

// Joins runs of journal lines into one expected sequence.
inline std::vector<std::string> Sequence(std::initializer_list<std::vector<std::string>> runs) {
  std::vector<std::string> all;
  for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
  return all;
}

}  // namespace testing_support
