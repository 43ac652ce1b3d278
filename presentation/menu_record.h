#pragma once

#include <span>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

struct MenuRecord {
  std::string_view name;
};

// The 48 menus in registration order.
std::span<const MenuRecord> Menus();

void ComputeMenu(const MenuRecord& record, host::Kernel& kernel, host::ComponentModel& model,
                 host::Menu& menu);

}  // namespace presentation
