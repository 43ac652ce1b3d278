#pragma once

// The methods that the device description lists to run after a variable is read (the device
// status lists the one that computes the header's status). The host runs them after each read,
// with no one at the other end: they show nothing and ask nothing.

#include <string>
#include <vector>

#include "tools/ddhost/host/session.h"

namespace ddhost {

// Runs the post-read actions of the variables one read brought, each method once, in the order
// of the variables. An action's own reads start none again (it would start itself without end).
void RunPostReadActions(Session& session, const std::vector<std::string>& read);

}  // namespace ddhost
