#pragma once

// What a run left the device in that the person must know and undo, for the page: an analog output
// held fixed (as an ended or aborted current trim leaves it). The device says so by the device
// status bit whose output status is "fixed"; the host offers the edit that lets the output follow
// the primary variable again.

#include <nlohmann/json.hpp>
#include <optional>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"

namespace ddhost {

// Reads the trim selection from the device (its reply brings the device status now). Nothing when
// that status shows no output held fixed. Else {"text": the status
// bit's meaning, "step": {"variable", "value", "label"}} with the step when the host knows the
// edit that ends it (the trim selection set to off).
std::optional<nlohmann::json> DeviceLeftIn(Session& session, Language language);

}  // namespace ddhost
