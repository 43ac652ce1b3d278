#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

// One member: its name, the variable it refers to, and its texts. An empty text is still set,
// as the empty string.
struct MemberRecord {
  std::string_view name;
  std::string_view variable;
  std::string_view description;
  std::string_view help;
};

struct CollectionRecord {
  std::string_view name;
  std::optional<std::string_view> label;  // none: the label is not set at all
  std::span<const MemberRecord> members;  // in list order
};

// The 12 collections in registration order.
std::span<const CollectionRecord> Collections();

// Sets the label, replaces the member list with a new one and fills it in record order.
void ComputeCollection(const CollectionRecord& record, host::Kernel& kernel,
                       host::ComponentModel& model, host::Collection& collection);

}  // namespace presentation
