// The name index behind every request's routing: exact, case-sensitive lookup by name.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/name_index.h"

namespace {

TEST(NameIndex, FindsEveryNameAtItsPositionAndNothingElse) {
  // Names alike in length, start, middle and end, as the catalogue's are, and of every length
  // around the hash's word size.
  const std::vector<std::string_view> names = {
      "",
      "a",
      "DTMData",
      "DTMDatb",
      "SYSUNITS",
      "SYSUNITT",
      "SYSUNITMASSFLOW",
      "SYSUNITMASSFLOX",
      "SENSCORIOLISPARAMINTEMPCARR",
      "SENSCORIOLISPARAMAXTEMPCARR",
      "AMPCORIOLISPARAKDACCH1",
      "AMPCORIOLISPARAKDACCH3",
      "SENSCORIOLISPARAREGULATORFREQTIMECONST",
      "SENSCORIOLISPARAREGULATORAMPLTIMECONST",
      "A_NAME_LONGER_THAN_FORTY_EIGHT_CHARACTERS_ENDING_1",
      "A_NAME_LONGER_THAN_FORTY_EIGHT_CHARACTERS_ENDING_2",
      "A_NAME_LONGER_THAN_FORTY_EIGHT_XHARACTERS_ENDING_1",
  };
  const frame::NameIndex index(names);
  for (std::size_t position = 0; position < names.size(); ++position) {
    EXPECT_EQ(index.Find(names[position]), position) << names[position];
  }
  for (const std::string_view unknown :
       {"b", "dtmdata", "DTMData ", "SYSUNITMASSFLO", "SYSUNITMASSFLOWW", "AMPCORIOLISPARAKDACCH2",
        "A_NAME_LONGER_THAN_FORTY_EIGHT_CHARACTERS_ENDING_3"}) {
    EXPECT_FALSE(index.Find(unknown)) << unknown;
  }
}

TEST(NameIndex, FindsEveryNameOfALargeTableWhereSlotsAreShared) {
  // Enough names, alike but for a few characters, that many of them share a slot with one
  // registered before and are found only after passing over it.
  std::vector<std::string> storage;
  for (int n = 0; n < 2000; ++n) {
    storage.push_back("SENSCORIOLISPARA" + std::to_string(n) + (n % 2 ? "TIMECONST" : ""));
  }
  const std::vector<std::string_view> names(storage.begin(), storage.end());
  const frame::NameIndex index(names);
  for (std::size_t position = 0; position < names.size(); ++position) {
    ASSERT_EQ(index.Find(names[position]), position) << names[position];
  }
  for (int n = 2000; n < 4000; ++n) {
    const std::string unknown = "SENSCORIOLISPARA" + std::to_string(n);
    ASSERT_FALSE(index.Find(unknown)) << unknown;
  }
}

TEST(NameIndex, RefusesTwoItemsOfOneName) {
  const std::vector<std::string_view> names = {"HMISTATELOCKING", "SYSUNITMASS", "HMISTATELOCKING"};
  EXPECT_THROW(frame::NameIndex{names}, std::logic_error);
}

}  // namespace
