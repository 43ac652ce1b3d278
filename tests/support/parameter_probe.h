#pragma once

// Asks the component for a device parameter by name, as a host does (ComputeVarAttrs, then
// ComputeVarValidity), on a fresh host variable each time, so that entries added at an earlier
// device state do not linger; and reads back what it wrote.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost/model.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "support/fixture.h"

namespace testing_support {

using DeviceValues = std::vector<std::pair<std::string_view, double>>;

struct ParameterProbe {
  // Every item computed once, so that the component's reads compute nothing on the side.
  ParameterProbe() { fixture.model.ComputeAll(); }

  refhost::Model& model() { return fixture.model; }

  void Set(const DeviceValues& values) {
    for (const auto& [name, value] : values) {
      fixture.model.SetValue(name, host::Variant::Double(value));
    }
  }

  std::shared_ptr<refhost::RefVariable> Compute(std::string_view name) {
    auto variable = fixture.model.classes().Make<refhost::RefVariable>();
    host::ObjectPtr obj = variable;
    auto& component = fixture.model.component();
    component.ComputeVarAttrs(fixture.model.kernel(), fixture.model, name, obj);
    component.ComputeVarValidity(fixture.model.kernel(), fixture.model, name, obj);
    return variable;
  }

  static refhost::RefVariableType& Type(const refhost::RefVariable& variable) {
    return dynamic_cast<refhost::RefVariableType&>(*variable.type_record);
  }

  static std::vector<std::int32_t> EntryValues(const refhost::RefVariable& variable) {
    std::vector<std::int32_t> values;
    for (const auto& [value, entry] : Type(variable).entries) values.push_back(value);
    return values;
  }

  static std::string EntryText(const refhost::RefVariable& variable, std::int32_t value) {
    for (const auto& [v, entry] : Type(variable).entries) {
      if (v == value) return entry->EntryDescription();
    }
    return "(no entry)";
  }

  static std::vector<std::string> Actions(const host::ReferenceListPtr& list) {
    if (!list) return {};
    return dynamic_cast<const refhost::RefReferenceList&>(*list).Names();
  }

  // Handling as "r", "rw", "w" or "" (neither flag set).
  static std::string Handling(const refhost::RefVariable& variable) {
    std::string flags;
    if (variable.handling.IsTrue(1)) flags += 'r';
    if (variable.handling.IsTrue(0)) flags += 'w';
    return flags;
  }

  mutable Fixture fixture;
};

}  // namespace testing_support
