// The state file: outside input, read strictly, every fault reported with file and line.

#include <gtest/gtest.h>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/state_file.h"

namespace {

using ddhost::ParseState;
using host::Variant;

TEST(StateFile, ReadsNamesAndValuesWithTheirLines) {
  const auto entries = ParseState(
      "{\n  \"A\": 3,\n  \"B\": -2.5,\n  \"C\": \"text \\\"q\\\" \\u00e9\\ud83d\\ude00\",\n"
      "  \"D\": 1e3, \"E\": \"\" }\n",
      "s.json");
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].name, "A");
  EXPECT_EQ(entries[0].value, Variant::Long(3));
  EXPECT_EQ(entries[0].line, 2u);
  EXPECT_EQ(entries[1].value, Variant::Double(-2.5));
  EXPECT_EQ(entries[2].value, Variant::Text("text \"q\" \xC3\xA9\xF0\x9F\x98\x80"));
  EXPECT_EQ(entries[3].value, Variant::Double(1000));
  EXPECT_EQ(entries[4].value, Variant::Text(""));
  EXPECT_EQ(entries[4].line, 5u);
  EXPECT_TRUE(ParseState(" { } ", "s.json").empty());
}

struct Malformed {
  const char* text;
  const char* message;
};

class StateFileFault : public testing::TestWithParam<Malformed> {};

TEST_P(StateFileFault, IsOneLineWithFileLineAndWhatWasExpected) {
  try {
    ParseState(GetParam().text, "dev.json");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ddhost::UsageError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StateFileFault,
    testing::Values(
        Malformed{"",
                  "dev.json:1: expected '{' opening the object of variable names and values, "
                  "found the end of the file"},
        Malformed{"[1]",
                  "dev.json:1: expected '{' opening the object of variable names and "
                  "values, found '['"},
        Malformed{"{\n\"A\": 1,\n}",
                  "dev.json:3: expected a variable name in double quotes, "
                  "found '}'"},
        Malformed{"{\"A\" 1}", "dev.json:1: expected ':' after \"A\", found '1'"},
        Malformed{"{\"A\": true}",
                  "dev.json:1: expected a number or a text as the value of \"A\", found 't'"},
        Malformed{"{\"A\": null}",
                  "dev.json:1: expected a number or a text as the value of \"A\", found 'n'"},
        Malformed{"{\n\n\"A\": {\"B\": 1}}",
                  "dev.json:3: expected a number or a text as the value of \"A\", found '{'"},
        Malformed{"{\"A\": [1]}",
                  "dev.json:1: expected a number or a text as the value of \"A\", found '['"},
        Malformed{"{\"A\": 1 \"B\": 2}",
                  "dev.json:1: expected ',' or '}' after the value of \"A\", found '\"'"},
        Malformed{"{\"A\": 1}x",
                  "dev.json:1: expected the end of the file after the closing "
                  "'}', found 'x'"},
        Malformed{"{\"A\": 1,\n\"A\": 2}",
                  "dev.json:2: expected each variable once; \"A\" is given twice"},
        Malformed{"{\"\": 1}", "dev.json:1: expected a variable name, not an empty text"},
        Malformed{"{\"A\": 01}",
                  "dev.json:1: expected ',' or '}' after the value of \"A\", "
                  "found '1'"},
        Malformed{"{\"A\": 2147483648}",
                  "dev.json:1: expected an integer from -2147483648 to "
                  "2147483647 for \"A\", found '}'"},
        Malformed{"{\"A\": 1e999}",
                  "dev.json:1: expected a number within the range of a double for \"A\", "
                  "found '}'"},
        Malformed{"{\"A\": 1.}", "dev.json:1: expected a digit after the decimal point, found '}'"},
        Malformed{"{\"A\": -}",
                  "dev.json:1: expected a digit in the number given for \"A\", "
                  "found '}'"},
        Malformed{"{\"A\": \"x\n\"}",
                  "dev.json:1: expected '\"' closing the text before the end of the line"},
        Malformed{"{\"A\": \"x",
                  "dev.json:1: expected '\"' closing the text, found the end of "
                  "the file"},
        Malformed{"{\"A\": \"\\q\"}",
                  "dev.json:1: expected one of \\\" \\\\ \\/ \\b \\f \\n \\r "
                  "\\t \\u after a backslash, found 'q'"},
        Malformed{"{\"A\": \"\\ud800\"}",
                  "dev.json:1: expected a second \\u escape completing the surrogate pair, "
                  "found '\"'"},
        Malformed{"{\"A\": \"\xC3\"}", "dev.json:1: expected text in UTF-8"},
        Malformed{"{\"A\": \"\xED\xA0\x80\"}", "dev.json:1: expected text in UTF-8"}));

TEST(StateFile, SurvivesEveryPrefixOfAValidFile) {
  // A cheap stand-in for fuzzing: every cut of a valid file is refused cleanly, never crashes.
  const std::string text = "{\"A\": 1, \"B\": -2.5e-3, \"C\": \"\\u00e9x\\n\"}";
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_THROW(ParseState(text.substr(0, cut), "p"), ddhost::UsageError) << cut;
  }
  EXPECT_EQ(ParseState(text, "p").size(), 3u);
}

TEST(StateFile, SetValuesParseLikeJsonScalarsOrStayText) {
  EXPECT_EQ(ddhost::ParseSetValue("3"), Variant::Long(3));
  EXPECT_EQ(ddhost::ParseSetValue("3.0"), Variant::Double(3));
  EXPECT_EQ(ddhost::ParseSetValue("3000000000"), Variant::Double(3e9));
  EXPECT_EQ(ddhost::ParseSetValue("-3000000000"), Variant::Double(-3e9));
  EXPECT_EQ(ddhost::ParseSetValue("0300"), Variant::Text("0300"));
  EXPECT_EQ(ddhost::ParseSetValue("-1e-2"), Variant::Double(-0.01));
  EXPECT_EQ(ddhost::ParseSetValue("\"12\""), Variant::Text("12"));
  EXPECT_EQ(ddhost::ParseSetValue("FT-4001"), Variant::Text("FT-4001"));
  EXPECT_EQ(ddhost::ParseSetValue("3 kg"), Variant::Text("3 kg"));
  EXPECT_EQ(ddhost::ParseSetValue(""), Variant::Text(""));
}

TEST(StateFile, WrittenStateReadsBackAsTheSameValues) {
  const std::vector<std::pair<std::string, Variant>> values = {{"A", Variant::Long(-7)},
                                                               {"B", Variant::Single(0.1F)},
                                                               {"C", Variant::Double(1.0 / 3.0)},
                                                               {"D", Variant::Text("say \"hi\"\n")},
                                                               {"E", Variant::Double(2.5)}};
  const auto entries = ParseState(ddhost::FormatState(values), "w");
  ASSERT_EQ(entries.size(), values.size());
  EXPECT_EQ(entries[0].value, Variant::Long(-7));
  EXPECT_EQ(static_cast<float>(entries[1].value.ToNumber()), 0.1F);
  EXPECT_EQ(entries[2].value, Variant::Double(1.0 / 3.0));
  EXPECT_EQ(entries[3].value, Variant::Text("say \"hi\"\n"));
  EXPECT_EQ(entries[4].line, 6u);
  EXPECT_EQ(ddhost::FormatState({}), "{}\n");
}

}  // namespace
