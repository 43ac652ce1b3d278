#include "presentation/menu_record.h"

namespace presentation {

void ComputeMenu(const MenuRecord&, host::Kernel&, host::ComponentModel&, host::Menu&) {}

}  // namespace presentation
