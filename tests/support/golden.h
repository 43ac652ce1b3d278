#pragma once

// Golden files: long outputs compared with a file in tests/data. Run the tests with
// DDC_UPDATE_GOLDEN=1 to write the files anew from the present output, then review the diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline void ExpectGolden(const std::string& actual, const std::string& file) {
  const std::string path = std::string(DDC_TEST_DATA_DIR) + "/" + file;
  const char* update = std::getenv("DDC_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; run the tests with DDC_UPDATE_GOLDEN=1 to write it";
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str())
      << "differs from " << path << " (DDC_UPDATE_GOLDEN=1 writes it anew)";
}

}  // namespace testing_support
