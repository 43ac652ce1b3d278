// Texts from outside as ddhost shows them: escaped and cut by the one helper, and so in errors
// and in the listings (menu, describe, dump) when a value holds control characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ddhost_call.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/describe.h"
#include "tools/ddhost/cli/dump_text.h"
#include "tools/ddhost/cli/menu_view.h"
#include "tools/ddhost/host/session.h"
#include "tools/shown_text/shown_text.h"

namespace {

struct ShownCase {
  const char* what;
  std::string text;
  std::string printable;
  std::string quoted;
};

TEST(ShownText, EscapesControlsAndBrokenUtf8AndCutsLongTexts) {
  const std::string long_name(1 << 20, 'z');
  const std::string eighty(80, 'z');
  for (const ShownCase& c : {
           ShownCase{"plain", "HMILANGUAGE", "HMILANGUAGE", "\"HMILANGUAGE\""},
           ShownCase{"line ends and tabs", "a\nb\r\tc", "a\\nb\\r\\tc", "\"a\\nb\\r\\tc\""},
           ShownCase{"terminal escapes", "\x1b[2J\a\x7f", "\\x1b[2J\\x07\\x7f",
                     "\"\\x1b[2J\\x07\\x7f\""},
           ShownCase{"quotes and backslashes", "a\"b\\c", "a\"b\\c", "\"a\\\"b\\\\c\""},
           ShownCase{"UTF-8 passes", "Gerätestatus °C", "Gerätestatus °C", "\"Gerätestatus °C\""},
           ShownCase{"C1 control",
                     "a\xc2\x9b"
                     "b",
                     "a\\u009bb", "\"a\\u009bb\""},
           ShownCase{"not UTF-8", "a\xff\xc3", "a\\xff\\xc3", "\"a\\xff\\xc3\""},
           ShownCase{"a NUL", std::string("a\0b", 3), "a\\x00b", "\"a\\x00b\""},
           ShownCase{"just fits", eighty, eighty, "\"" + eighty + "\""},
           ShownCase{"cut", long_name, eighty + "... (1048576 bytes)",
                     "\"" + eighty + "\"... (1048576 bytes)"},
       }) {
    EXPECT_EQ(ddhost::Printable(c.text), c.printable) << c.what;
    EXPECT_EQ(ddhost::Quoted(c.text), c.quoted) << c.what;
  }
  // A character is never cut in half.
  EXPECT_EQ(ddhost::Printable("aé", 2), "a... (3 bytes)");
}

struct ErrorCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string message;  // the whole line on standard error, without "ddhost: " and newline
};

TEST(ShownText, ErrorsQuoteTheirInputEscapedAndCut) {
  const std::string huge(1 << 20, 'q');
  const std::string shown = "\"" + std::string(80, 'q') + "\"... (1048576 bytes)";
  for (const ErrorCase& c : {
           ErrorCase{"unknown item of 1 MB", {"describe", huge}, "unknown item " + shown},
           ErrorCase{
               "a newline in a name", {"describe", "tag\nrm -rf"}, "unknown item \"tag\\nrm -rf\""},
           ErrorCase{"terminal escapes in a --set name",
                     {"dump", "--set", "\x1b]0;owned\x07X=1"},
                     "--set: unknown variable \"\\x1b]0;owned\\x07X\""},
           ErrorCase{"an entry text with control characters",
                     {"edit", "HMILANGUAGE", "Eng\x1b[1mlish"},
                     "HMILANGUAGE: \"Eng\\x1b[1mlish\" is neither a number nor one of its entries"},
           ErrorCase{"a packed ASCII text with an escape",
                     {"dump", "--set", "tag=A\x1b"},
                     "--set: tag: character '\\x1b' cannot be sent in packed ASCII (capitals, "
                     "digits, blank and punctuation only)"},
       }) {
    const testing_support::DdhostOutcome outcome = testing_support::CallDdhost(c.arguments);
    EXPECT_EQ(outcome.code, ddhost::kExitUsage) << c.what;
    EXPECT_EQ(outcome.err, "ddhost: " + c.message + "\n") << c.what;
  }
  // The command-line parser's own messages quote input too: the whole line is cut.
  const testing_support::DdhostOutcome unknown = testing_support::CallDdhost({"dump", huge});
  EXPECT_EQ(unknown.code, ddhost::kExitUsage);
  EXPECT_LT(unknown.err.size(), 1200u);
  EXPECT_NE(unknown.err.find("qqq... ("), std::string::npos) << unknown.err;
  EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1);
}

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
  });
}

// A text value such as a device over HART-IP may send (the simulated device itself takes no
// control character): every listing shows it escaped.
TEST(ShownText, ListingsShowDeviceTextsEscaped) {
  ddhost::Session session({}, {});
  session.model().SetValue("COMMHARTDEVICEID", host::Variant::Text("ID\x1b[2J\x07\nX"));
  const std::string escaped = "ID\\x1b[2J\\x07\\nX";
  const std::string described =
      ddhost::DescribeItem(session.model(), "COMMHARTDEVICEID", ddhost::Language::English);
  EXPECT_NE(described.find("value         " + escaped + "\n"), std::string::npos) << described;
  EXPECT_FALSE(HasControlCharacter(described));
  session.model().ComputeAll();
  const std::string listing = ddhost::ListModel(session.model(), ddhost::Language::English);
  EXPECT_NE(listing.find("= " + escaped + "  [ASCII, 16 characters"), std::string::npos);
  EXPECT_FALSE(HasControlCharacter(listing));
  ddhost::MenuViewOptions view;
  view.show_invalid = true;
  const std::string menu = ddhost::ShowMenu(session.model(), "root_menu", view);
  EXPECT_FALSE(HasControlCharacter(menu));
}

}  // namespace
