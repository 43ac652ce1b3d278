#pragma once

// A temporary file of the running test alone: the test shards, and the tests of other checkouts
// on the same machine, run in parallel processes that share the temporary folder.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace testing_support {

inline std::string TestTempPath(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : prefix) {
    if (c == '/') c = '_';
  }
  return testing::TempDir() + std::to_string(getpid()) + "." + prefix + "." + name;
}

}  // namespace testing_support
