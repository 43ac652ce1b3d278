#pragma once

#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

struct ItemArrayRecord {
  std::string_view name;
};

// The 8 item arrays in registration order.
std::span<const ItemArrayRecord> ItemArrays();

void ComputeItemArray(const ItemArrayRecord& record, host::Kernel& kernel,
                      host::ComponentModel& model, host::ItemArray& array);

}  // namespace presentation
