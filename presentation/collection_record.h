#pragma once

#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

struct CollectionRecord {
  std::string_view name;
};

// The 12 collections in registration order.
std::span<const CollectionRecord> Collections();

void ComputeCollection(const CollectionRecord& record, host::Kernel& kernel,
                       host::ComponentModel& model, host::Collection& collection);

}  // namespace presentation
