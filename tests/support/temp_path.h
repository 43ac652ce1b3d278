#pragma once

// A temporary file of the running test alone: the test shards run in parallel processes.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline std::string TestTempPath(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : prefix) {
    if (c == '/') c = '_';
  }
  return testing::TempDir() + prefix + "." + name;
}

}  // namespace testing_support
