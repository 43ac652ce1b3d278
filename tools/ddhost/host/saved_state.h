#pragma once

// The device state as `save-state` and `--save-state` write it. A state file is what a device
// held: a value that could not be read from a remote device is not in it, and a file that lacks
// values is written only when asked for.

#include <ostream>
#include <string>

#include "tools/ddhost/host/session.h"

namespace ddhost {

// The state file's text. When the reads of a remote device left values out it throws DeviceError
// naming them, unless `partial`: then the text holds the values that were read, and `notes` says
// which were left out.
std::string SavedState(const Session& session, bool partial, std::ostream& notes);

}  // namespace ddhost
