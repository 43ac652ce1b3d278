#pragma once

#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

struct RelationRecord {
  std::string_view name;
};

// The 37 refresh relations in registration order.
std::span<const RelationRecord> Relations();

void ComputeRelation(const RelationRecord& record, host::Kernel& kernel,
                     host::ComponentModel& model, host::RefreshRelation& relation);

}  // namespace presentation
