#pragma once

// A refresh relation as constant data: the variable whose change triggers it and the variables
// the host must read again then, in list order.

#include <span>
#include <string_view>

#include "host/presentation.h"
#include "variables/inline_list.h"

namespace presentation {

struct RelationRecord {
  std::string_view name;
  std::string_view trigger;
  // Held in the record itself; at most eleven.
  variables::InlineList<std::string_view, 11> refreshed;
};

// The 37 refresh relations in registration order.
std::span<const RelationRecord> Relations();

// Replaces the refreshed list, then the trigger list, with new lists from the record.
void ComputeRelation(const RelationRecord& record, host::Kernel& kernel,
                     host::ComponentModel& model, host::RefreshRelation& relation);

}  // namespace presentation
