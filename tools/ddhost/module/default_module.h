#pragma once

// Where ddhost looks for the component module when no --module or --progid chooses one.

#include <filesystem>
#include <vector>

namespace ddhost {

// The places to look, in order: next to the running executable (an installed ddhost), then
// where the build put the module relative to where it put ddhost (a build tree, also moved as
// a whole), then where the build put it. Each place once.
std::vector<std::filesystem::path> DefaultModuleCandidates();

}  // namespace ddhost
