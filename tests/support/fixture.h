#pragma once

#include <memory>
#include <string_view>

#include "frame/dd_data_model.h"
#include "refhost/model.h"

namespace testing_support {

// The component and our host, with every item registered.
struct Fixture {
  Fixture() : model(component) { model.RegisterAll(); }

  // Computes one item (attributes, and validity where the kind has one) through the component.
  void Compute(host::ItemKind kind, std::string_view name) { model.Compute(kind, name); }

  frame::DDDataModel component;
  refhost::Model model;
};

}  // namespace testing_support
