#pragma once

// Stand-ins for host objects the host passed as Nothing: an operation that never touches them
// works as usual, one that does fails with E_POINTER.

#include "host/item_model.h"

namespace platform::windows {

host::Kernel& MissingKernel();
host::ComponentModel& MissingComponentModel();
host::ReferenceList& MissingReferenceList();

}  // namespace platform::windows
