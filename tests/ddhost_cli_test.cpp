// ddhost's command line: subcommands on the simulated device, and bad input as one line on
// standard error with a documented exit code.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/golden.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/app.h"

namespace {

using Outcome = testing_support::DdhostOutcome;

// Runs ddhost with the arguments and an empty input unless one is given, returning its exit code,
// standard output and standard error.
Outcome Ddhost(const std::vector<std::string>& arguments, const std::string& input = "") {
  return testing_support::CallDdhost(arguments, input);
}

// A file in a folder of its own, removed at the end of the test. The folder is unique because
// several test processes (shards, other checkouts) run at once and share the temporary folder.
class TempFile {
 public:
  // Writes the content in binary mode, so the file holds exactly the given bytes and the line
  // numbers in the error messages below match the text.
  explicit TempFile(const std::string& content, const char* name = "state.json")
      : path_((folder_.path() / name).string()) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  const std::string& path() const { return path_; }

 private:
  // Declared before path_, so the folder exists when path_ is built from folder_.path().
  testing_support::TemporaryFolder folder_;
  std::string path_;
};

// One refused command line; code is the exit code it must end with.
struct BadInput {
  const char* what;
  std::vector<std::string> arguments;
  int code;
  std::string message;  // the whole line on standard error, without "ddhost: " and newline
};

class DdhostBadInput : public testing::TestWithParam<BadInput> {};

// Each case must exit with its code, print its message as the single line after "ddhost: ", and
// write nothing to standard output.
TEST_P(DdhostBadInput, GetsOneClearLineAndItsExitCode) {
  const BadInput& c = GetParam();
  const Outcome outcome = Ddhost(c.arguments);
  EXPECT_EQ(outcome.code, c.code) << c.what;
  EXPECT_EQ(outcome.err, "ddhost: " + c.message + "\n") << c.what;
  EXPECT_EQ(outcome.out, "") << c.what;
}

// A near name is suggested ("HMILANGAUGE" gives "HMILANGUAGE"), but not for a name far from any,
// nor for a variable given as a menu; module and registry failures exit with kExitModule, the rest
// with kExitUsage; a per-address share is bounded by its total, 8 when --max-sessions is 8 and 32
// for connections when --max-connections is not given; /dev/zero and / are refused as not regular
// files; the explain argument is 8194 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdhostBadInput,
    testing::Values(
        BadInput{"unknown item",
                 {"describe", "HMILANGAUGE"},
                 ddhost::kExitUsage,
                 "unknown item \"HMILANGAUGE\" (did you mean \"HMILANGUAGE\"?)"},
        BadInput{"unknown item far from any",
                 {"describe", "zzzzzzzzzzzzzzzz"},
                 ddhost::kExitUsage,
                 "unknown item \"zzzzzzzzzzzzzzzz\""},
        BadInput{"unknown menu",
                 {"menu", "root_mneu"},
                 ddhost::kExitUsage,
                 "unknown menu \"root_mneu\" (did you mean \"root_menu\"?)"},
        BadInput{"a variable is no menu",
                 {"menu", "HMILANGUAGE"},
                 ddhost::kExitUsage,
                 "unknown menu \"HMILANGUAGE\""},
        BadInput{"unknown variable in --set",
                 {"dump", "--set", "HMILANGUAG=1"},
                 ddhost::kExitUsage,
                 "--set: unknown variable \"HMILANGUAG\" (did you mean \"HMILANGUAGE\"?)"},
        BadInput{"--set without a value",
                 {"dump", "--set", "HMILANGUAGE"},
                 ddhost::kExitUsage,
                 "--set HMILANGUAGE: expected NAME=VALUE"},
        BadInput{"missing state file",
                 {"dump", "--state", "/nonexistent/state.json"},
                 ddhost::kExitUsage,
                 "/nonexistent/state.json: cannot read the state file"},
        BadInput{"bad language",
                 {"menu", "--lang", "es"},
                 ddhost::kExitUsage,
                 "--lang es: expected en, de, fr, it or kt"},
        BadInput{"module that cannot be loaded",
                 {"dump", "--module", "/nonexistent/x.so"},
                 ddhost::kExitModule,
                 "component module /nonexistent/x.so: no such file"},
        BadInput{"unknown subcommand",
                 {"frobnicate"},
                 ddhost::kExitUsage,
                 "The following argument was not expected: frobnicate (see ddhost --help)"},
        BadInput{"edit without a value",
                 {"edit", "tag"},
                 ddhost::kExitUsage,
                 "edit: expected pairs of VARIABLE VALUE; \"tag\" has no value"},
        BadInput{"edit of an unknown variable",
                 {"edit", "tga", "X"},
                 ddhost::kExitUsage,
                 "unknown variable \"tga\" (did you mean \"tag\"?)"},
        BadInput{"a port past 65535",
                 {"serve", "--port", "70000"},
                 ddhost::kExitUsage,
                 "--port: expected a whole number from 0 to 65535, not \"70000\" (see ddhost "
                 "--help)"},
        BadInput{"a share above the sessions there are",
                 {"serve", "--max-sessions", "8", "--max-sessions-per-address", "9"},
                 ddhost::kExitUsage,
                 "--max-sessions-per-address: expected a whole number from 1 to 8, not \"9\" (at "
                 "most --max-sessions)"},
        BadInput{"a share above the connections there are",
                 {"serve", "--max-connections-per-address", "33"},
                 ddhost::kExitUsage,
                 "--max-connections-per-address: expected a whole number from 1 to 32, not "
                 "\"33\" (at most --max-connections)"},
        BadInput{"a polling address that HART 5 does not have",
                 {"serve", "--set", "polling_address=64"},
                 ddhost::kExitUsage,
                 "--set: polling_address: 64 is outside its range, 0 to 15"},
        BadInput{"a whole number past 32 bits",
                 {"dump", "--set", "device_id=3000000000"},
                 ddhost::kExitUsage,
                 "--set: device_id: outside 0 to 16777215 (3 bytes)"},
        BadInput{"request preambles below their range",
                 {"dump", "--set", "request_preambles=1"},
                 ddhost::kExitUsage,
                 "--set: request_preambles: 1 is outside its range, 2 to 20"},
        BadInput{"a state file that never ends",
                 {"dump", "--json", "--state", "/dev/zero"},
                 ddhost::kExitUsage,
                 "/dev/zero: not a regular file (the state file must be one)"},
        BadInput{"a folder as the state file",
                 {"dump", "--state", "/"},
                 ddhost::kExitUsage,
                 "/: not a regular file (the state file must be one)"},
        BadInput{"a registry that is a device",
                 {"dump", "--progid", "ZAVQLT_R11530501", "--registry", "/dev/zero"},
                 ddhost::kExitModule,
                 "/dev/zero: not a regular file, so no registry file"},
        BadInput{"more bytes than explain reads",
                 {"explain", std::string(2 * 4097, 'A')},
                 ddhost::kExitUsage,
                 "explain: more than 4096 bytes given, the most it reads"}));

TEST(Ddhost, StateFileLargerThanItsLimitIsRefusedUnread) {
  // Blanks are a well-formed state file, however many; the size alone refuses it.
  const TempFile file("{" + std::string(1024 * 1024, ' ') + "}");
  // 1048576 blanks plus two braces make 1048578 bytes, just past the limit named in the message.
  const Outcome outcome = Ddhost({"dump", "--state", file.path()});
  EXPECT_EQ(outcome.code, ddhost::kExitUsage);
  EXPECT_EQ(outcome.err, "ddhost: " + file.path() +
                             ": the state file is larger than 1048576 bytes, the most ddhost "
                             "reads\n");
  // 1048574 blanks plus two braces are exactly 1048576 bytes, which are read, so a file at the
  // limit is accepted; holding no values, it saves as "{}".
  const TempFile fits("{" + std::string(1024 * 1024 - 2, ' ') + "}");
  EXPECT_EQ(Ddhost({"save-state", "-", "--blank", "--state", fits.path()}).out, "{}\n");
}

TEST(Ddhost, StateFileValuesKeepToTheirVariablesRange) {
  const TempFile file("{\n  \"polling_address\": 16\n}\n");
  const Outcome outcome = Ddhost({"dump", "--state", file.path()});
  EXPECT_EQ(outcome.code, ddhost::kExitUsage);
  EXPECT_EQ(outcome.err,
            "ddhost: " + file.path() + ":2: polling_address: 16 is outside its range, 0 to 15\n");
  // 15 is accepted from --set and saved back as it was given.
  EXPECT_EQ(Ddhost({"save-state", "-", "--blank", "--set", "polling_address=15"}).out,
            "{\n  \"polling_address\": 15\n}\n");
}

TEST(Ddhost, MalformedStateFileNamesFileLineAndWhatWasExpected) {
  const TempFile file("{\n  \"HMILANGUAGE\": 1,\n  \"tag\": [1]\n}\n");
  const Outcome outcome = Ddhost({"dump", "--state", file.path()});
  EXPECT_EQ(outcome.code, ddhost::kExitUsage);
  EXPECT_EQ(outcome.err,
            "ddhost: " + file.path() +
                ":3: expected a number or a text as the value of \"tag\", found '['\n");
}

TEST(Ddhost, StateFileWithAnUnknownNameNamesItsLine) {
  const TempFile file("{\n  \"HMILANGUAGE\": 1,\n\n  \"HMILANGUAGEX\": 2\n}\n");
  const Outcome outcome = Ddhost({"dump", "--state", file.path()});
  EXPECT_EQ(outcome.code, ddhost::kExitUsage);
  EXPECT_EQ(outcome.err, "ddhost: " + file.path() +
                             ":4: unknown variable \"HMILANGUAGEX\" (did you mean "
                             "\"HMILANGUAGE\"?)\n");
}

TEST(Ddhost, HelpGoesToStandardOutput) {
  // Help exits with kExitOk on standard output and nothing on standard error; a subcommand's help
  // exits with kExitOk too.
  const Outcome outcome = Ddhost({"--help"});
  EXPECT_EQ(outcome.code, ddhost::kExitOk);
  EXPECT_NE(outcome.out.find("dump"), std::string::npos);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Ddhost({"menu", "--help"}).code, ddhost::kExitOk);
}

TEST(Ddhost, BlankJsonDumpHasTheDocumentedShape) {
  // --blank leaves the dump's state empty.
  const Outcome outcome = Ddhost({"dump", "--json", "--blank"});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  const auto dump = nlohmann::ordered_json::parse(outcome.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  // The keys are compared in order, so adding or moving a top-level section fails this test.
  EXPECT_EQ(keys, (std::vector<std::string>{"component", "state", "variables", "commands", "menus",
                                            "methods", "collections", "itemArrays", "relations",
                                            "errorLog"}));
  EXPECT_TRUE(dump["state"].empty());
  // These counts fix the size of each section of the dump; a different set of items changes them.
  EXPECT_EQ(dump["variables"].size(), 391u);
  EXPECT_EQ(dump["commands"].size(), 17u);
  EXPECT_EQ(dump["menus"].size(), 48u);
  EXPECT_EQ(dump["methods"].size(), 25u);
  EXPECT_EQ(dump["collections"].size(), 12u);
  EXPECT_EQ(dump["itemArrays"].size(), 8u);
  EXPECT_EQ(dump["relations"].size(), 37u);
  const auto& variable = dump["variables"][0];
  std::vector<std::string> fields;
  for (const auto& [key, value] : variable.items()) fields.push_back(key);
  // The field order of a variable entry, checked on the first entry, company_identification_code.
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "valid", "label", "help", "unit",
                                              "classFlags", "handling", "preEditActions",
                                              "postEditActions", "postReadActions", "type"}));
  EXPECT_EQ(variable["name"], "company_identification_code");
}

TEST(Ddhost, StateOptionsApplyInOrderAndShowInTheDump) {
  const TempFile file("{\"HMILANGUAGE\": 2, \"tag\": \"FROMFILE\"}");
  // The state file is applied first, then each --set in turn, so a later option wins.
  const Outcome outcome = Ddhost({"dump", "--json", "--blank", "--state", file.path(), "--set",
                                  "tag=SET", "--set", "HMIDAMPING=2.5"});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  const auto state = nlohmann::ordered_json::parse(outcome.out)["state"];
  // The file's tag is replaced by the later --set, HMILANGUAGE keeps the file's 2 and HMIDAMPING
  // is added; the expected text also fixes the key order.
  EXPECT_EQ(state.dump(), R"({"tag":"SET","HMILANGUAGE":2,"HMIDAMPING":2.5})");
}

TEST(Ddhost, SaveStateWritesTheDeviceStateThatLoadsBack) {
  const Outcome saved = Ddhost({"save-state", "-", "--blank", "--set", "HMIDAMPING=3"});
  ASSERT_EQ(saved.code, ddhost::kExitOk) << saved.err;
  // With --blank only the value set appears, written as the whole number 3 with a two-space
  // indent.
  EXPECT_EQ(saved.out, "{\n  \"HMIDAMPING\": 3\n}\n");
  const TempFile file(saved.out);
  // Loading the saved text and saving again gives the same text.
  const Outcome loaded = Ddhost({"save-state", "-", "--blank", "--state", file.path()});
  EXPECT_EQ(loaded.out, saved.out);
}

}  // namespace

namespace {

TEST(Ddhost, FactoryConfigurationIsTheDocumentedStateFile) {
  // Without --blank, save-state writes the factory configuration, which must match the golden file
  // factory_state.json.
  const Outcome outcome = Ddhost({"save-state", "-"});
  ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
  testing_support::ExpectGolden(outcome.out, "factory_state.json");
}

}  // namespace

namespace {

// What a person reads shows a stored 4-byte float as it was entered; the JSON dump keeps it exact.
TEST(Ddhost, FloatsShowAsEnteredWhileTheDumpKeepsThem) {
  struct Case {
    std::vector<std::string> arguments;
    std::string shown;
  };
  // Each case shows its value with six decimals and its unit; the menu entry also marks the value
  // read-only.
  const Case cases[] = {
      {{"describe", "TOTSUM1"}, "  value         1523.400000 kg\n"},
      {{"menu", "totBlock5_Menu"},
       "  SUM                             1523.400000 kg  [read-only]\n"},
      {{"describe", "SENSCORIOLISPARAMINTEMPMEAS"}, "  value         18.200000 °C\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Ddhost(c.arguments);
    ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
    EXPECT_NE(outcome.out.find(c.shown), std::string::npos) << outcome.out;
  }
  const Outcome dump = Ddhost({"dump", "--json"});
  ASSERT_EQ(dump.code, ddhost::kExitOk) << dump.err;
  // The JSON dump's state gives TOTSUM1 as 1523.4, without the six-decimal padding of the readable
  // output.
  EXPECT_EQ(nlohmann::ordered_json::parse(dump.out)["state"]["TOTSUM1"].dump(), "1523.4");
}

TEST(Ddhost, MenuMarksConditionalEntriesAndFollowsTheDeviceState) {
  const Outcome fitted = Ddhost({"menu", "MainMenuTavorin40_Menu"});
  ASSERT_EQ(fitted.code, ddhost::kExitOk) << fitted.err;
  // At least one entry of the main menu is marked [conditional] in the default state.
  EXPECT_NE(fitted.out.find("[conditional]"), std::string::npos) << fitted.out;
  const Outcome locked = Ddhost({"menu", "MainMenuTavorin40_Menu", "--set", "HMISTATELOCKING=0"});
  // HMISTATELOCKING 0 and 2 give different menus; only the lengths of the two outputs are
  // compared.
  const Outcome service = Ddhost({"menu", "MainMenuTavorin40_Menu", "--set", "HMISTATELOCKING=2"});
  ASSERT_EQ(service.code, ddhost::kExitOk) << service.err;
  // The service block is present at service access only.
  EXPECT_LT(locked.out.size(), service.out.size());
}

}  // namespace

namespace {

// The entries of a menu's first level, as `menu NAME --all` shows them.
std::vector<std::string> FirstLevel(const std::string& out) {
  std::vector<std::string> entries;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // A first-level line starts with exactly two blanks, so "  + Device Data" is kept while a line
    // starting with four blanks is not.
    if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ') entries.push_back(line);
  }
  return entries;
}

// The hardware block entries hold a whole byte: 255 loads from --set and from a state file, and
// with any of the three at 255 the root menus have six entries, beginning with the device data
// menu; with the fitted blocks' codes (68, 72, 76) the main menu leads seven.
TEST(Ddhost, RootMenusFollowTheHardwareBlockEntriesOverTheirWholeByte) {
  // Sets entry 3 to 255 through a state file, the same case as its --set by the other route.
  const TempFile state("{\"HWBLOCKTABLEENTRY3\": 255}");
  for (const std::string menu : {"root_menu", "offline_root_menu"}) {
    // Each option list puts one hardware block entry at 255, which must load without refusal.
    const std::vector<std::vector<std::string>> unusual = {
        {"--set", "HWBLOCKTABLEENTRY2=255"},
        {"--set", "HWBLOCKTABLEENTRY3=255"},
        {"--set", "HWBLOCKTABLEENTRY4=255"},
        {"--state", state.path()},
    };
    for (const std::vector<std::string>& options : unusual) {
      std::vector<std::string> arguments = {"menu", menu, "--all"};
      arguments.insert(arguments.end(), options.begin(), options.end());
      const Outcome outcome = Ddhost(arguments);
      ASSERT_EQ(outcome.code, ddhost::kExitOk) << outcome.err;
      const std::vector<std::string> entries = FirstLevel(outcome.out);
      // On failure the menu and the option's value are named before the output is printed.
      ASSERT_EQ(entries.size(), 6u) << menu << " " << options[1] << "\n" << outcome.out;
      EXPECT_EQ(entries[0], "  + Device Data") << menu << " " << options[1];
    }
    // The conditional GROUP SELECT entry is the main menu that leads when the fitted codes are
    // set.
    const Outcome fitted = Ddhost({"menu", menu, "--all", "--set", "HWBLOCKTABLEENTRY2=68", "--set",
                                   "HWBLOCKTABLEENTRY3=72", "--set", "HWBLOCKTABLEENTRY4=76"});
    const std::vector<std::string> entries = FirstLevel(fitted.out);
    ASSERT_EQ(entries.size(), 7u) << menu << "\n" << fitted.out;
    EXPECT_EQ(entries[0], "  + > GROUP SELECT.<  [conditional]") << menu;
    EXPECT_EQ(entries[1], "  + Device Data") << menu;
  }
  // 256 and -1 are both outside a byte, and each is refused with the same message naming 0 to 255.
  for (const char* outside : {"HWBLOCKTABLEENTRY2=256", "HWBLOCKTABLEENTRY2=-1"}) {
    const Outcome refused = Ddhost({"menu", "--set", outside});
    EXPECT_EQ(refused.code, ddhost::kExitUsage) << outside;
    EXPECT_EQ(refused.err, "ddhost: --set: HWBLOCKTABLEENTRY2: outside 0 to 255 (1 byte)\n");
  }
}

}  // namespace
