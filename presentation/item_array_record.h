#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

// An element whose reference is not a fixed name but that of an element of another item array,
// found at every computation: the index is the current value of a variable, or a constant.
struct ElementLookup {
  std::string_view array;
  std::string_view index_variable;  // empty: the constant index below
  std::int16_t index = 0;
  std::string_view position;  // of the messages when nothing is found
};

// One element. An empty text is still set, as the empty string.
struct ElementRecord {
  std::int16_t index = 0;
  std::string_view item;
  host::ItemKind kind = host::ItemKind::Variable;
  std::string_view description = "";
  std::string_view help = "";
  const ElementLookup* lookup = nullptr;  // set: `item` and `kind` are not used
};

struct ItemArrayRecord {
  std::string_view name;
  std::optional<std::string_view> help;  // none: the help is not set at all
  std::span<const ElementRecord> elements;
  // The elements are the parameter address table of this name (parameter_tables.h): variables
  // with empty texts.
  bool address_table = false;
};

// The 8 item arrays in registration order.
std::span<const ItemArrayRecord> ItemArrays();

// Sets the help, replaces the element list with a new one and fills it in record order.
void ComputeItemArray(const ItemArrayRecord& record, host::Kernel& kernel,
                      host::ComponentModel& model, host::ItemArray& array);

}  // namespace presentation
