#include "hart/command_record.h"

namespace hart {

void ComputeCommand(const CommandRecord&, host::Kernel&, host::ComponentModel&, host::Command&) {}

}  // namespace hart
