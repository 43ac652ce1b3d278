#pragma once

// A command of the shell, run to its end: what it printed on both streams.

#include <cstdio>
#include <string>

namespace testing_support {

inline std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
  ::pclose(pipe);
  return output;
}

}  // namespace testing_support
