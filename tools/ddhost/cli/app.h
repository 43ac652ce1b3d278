#pragma once

// ddhost's command line: parses the arguments, runs one subcommand, prints its output and
// returns the exit code. Errors are one line on `err`; nothing escapes as an exception.

#include <iosfwd>
#include <string>
#include <vector>

namespace ddhost {

int Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
         std::istream& in);

}  // namespace ddhost
