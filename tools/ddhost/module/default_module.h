#pragma once

// Where ddhost looks for the component module when no --module or --progid chooses one.

#include <filesystem>
#include <vector>

namespace ddhost {

// The places to look, in order, each once: the module's file name in the folder of the running
// executable (a ddhost that lies beside its module), then that folder joined with the module's
// path relative to it in the layout this ddhost was built for. A ddhost for installing knows
// only the installed layout (its library folder, relative to its own); the ddhost and the test
// program of a build tree also know where that build put the module, relative to where it put
// ddhost (a build folder that is moved as a whole) and by its absolute path (the test program,
// which lies elsewhere). Defined by the layout object linked into each program
// (tools/ddhost/CMakeLists.txt).
std::vector<std::filesystem::path> DefaultModuleCandidates();

// The same list for a given executable folder and layout; empty paths are left out.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& executable_folder,
                                                    const std::filesystem::path& from_executable,
                                                    const std::filesystem::path& absolute_file);

}  // namespace ddhost
