#pragma once

// One call of ddhost's command line, in process: its exit code and what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "tools/ddhost/cli/app.h"

namespace testing_support {

struct DdhostOutcome {
  int code = 0;
  std::string out;
  std::string err;
};

inline DdhostOutcome CallDdhost(const std::vector<std::string>& arguments,
                                const std::string& input = "") {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(input);
  DdhostOutcome outcome;
  outcome.code = ddhost::Main(arguments, out, err, in);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

}  // namespace testing_support
