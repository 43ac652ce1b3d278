// ddhost with a device across a link whose reads do not all bring values: a busy device is asked
// again, and a value that could not be read is never filled from the factory configuration:
// `save-state` refuses to write a state that lacks it (or, with --partial, says what it left out),
// `menu` and `dump` show it as not read.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "presentation/parameter_tables.h"
#include "support/ddhost_call.h"
#include "support/hartip_server.h"
#include "support/temp_path.h"
#include "tools/ddhost/base/errors.h"
#include "tools/hartio/wire/response_codes.h"

namespace {

using testing_support::CallDdhost;
using testing_support::HartIpServer;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kReadTagDescriptorDate = 13;
constexpr std::uint8_t kReadMemberOfArray = 174;
constexpr std::uint8_t kNoData = 0;  // success, but the reply holds the two status bytes alone

// The device's own values differ from the factory's (tag FT-4001, damping 3, locked).
void RealDevice(device::SimulatedDevice& device) {
  device.Set("tag", host::Variant::Text("REALTAG"));
  device.Set("HMIDAMPING", host::Variant::Double(7));
  device.Set("HMISTATELOCKING", host::Variant::Long(2));
}

// Which request a test's answer stands in for: command 13 (tag, descriptor, date), or command
// 174 for one parameter of the first address table.
std::string Read(std::uint8_t command, std::span<const std::uint8_t> data) {
  // Command 13 reads tag, descriptor and date together, so its request is keyed by "tag" alone;
  // refusing it leaves all three unread, which is why the messages below count five values for
  // three intercepted names.
  if (command == kReadTagDescriptorDate) return "tag";
  // For command 174 the data is taken as a 16-bit parameter number in bytes 0 and 1 and a table
  // selector in byte 2; only selector 1 is looked up, and shorter data or any other command yields
  // an empty string, which no interceptor matches.
  if (command != kReadMemberOfArray || data.size() < 3 || data[2] != 1) return {};
  // The high byte comes first and the result is cast to signed 16 bits, so bytes 0x00 0x05 give 5,
  // the form the table's element.index is compared in.
  const auto number = static_cast<std::int16_t>(data[0] << 8 | data[1]);
  // The first element of the first table with that index gives the variable's name; with no match
  // the request is left unnamed.
  for (const auto& element : presentation::ParameterTable(presentation::kParameters1SubIndex1)) {
    if (element.index == number) return std::string(element.variable);
  }
  return {};
}

// The reads of the tag, the damping and the access state answered with `code` and no data, the
// first `times` times (every time when 0).
void AnswerReadsWith(HartIpServer& server, std::uint8_t code, int times = 0) {
  // The counts sit behind a shared pointer because the lambda captures by value, so every copy of
  // it and every call update one map, counting each name separately.
  auto asked = std::make_shared<std::map<std::string, int>>();
  server.Intercept(
      [=](std::uint8_t command, std::span<const std::uint8_t> data) -> std::optional<Bytes> {
        const std::string read = Read(command, data);
        // Requests for any other value return nullopt and reach the simulated device unchanged.
        if (read != "tag" && read != "HMIDAMPING" && read != "HMISTATELOCKING") return std::nullopt;
        // The count is raised before the comparison, so with times 2 the first and second requests
        // are refused and the third gets the device's answer; with times 0 the short-circuit skips
        // counting and every request is refused.
        if (times != 0 && ++(*asked)[read] > times) return std::nullopt;
        // The reply is the response code and a second status byte of 0, with no data after them.
        return Bytes{code, 0};
      });
}

// A path that does not exist gives an empty string, so the message at the exists check stays short
// when no file was left.
std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Unreadable {
  const char* what;
  std::uint8_t code;
};

// Lets the test framework name each parameter by its `what` text in test names and failures
// instead of printing its bytes.
void PrintTo(const Unreadable& c, std::ostream* out) {
  *out << c.what;
}

class UnreadableValues : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableValues, LeaveNoStateFileAndAreNamed) {
  const Unreadable& c = GetParam();
  // RealDevice's values differ from the factory's, so a value filled from the factory
  // configuration would show up as a wrong value rather than pass unseen.
  HartIpServer server({}, RealDevice);
  AnswerReadsWith(server, c.code);
  const std::string path = testing_support::TestTempPath("state.json");
  // A file left by an earlier run is removed first, so the exists check judges this run alone.
  std::filesystem::remove(path);
  const auto saved = CallDdhost({"save-state", path, "--device", server.Url()});
  EXPECT_EQ(saved.code, ddhost::kExitFailure) << saved.err;
  EXPECT_FALSE(std::filesystem::exists(path)) << Contents(path);
  for (const char* name : {"tag", "HMIDAMPING", "HMISTATELOCKING"}) {
    EXPECT_NE(saved.err.find(std::string("note: not read from the device: ") + name + " ("),
              std::string::npos)
        << saved.err;
  }
  // Only the last "ddhost: " line is compared exactly; the per-value notes before it are checked
  // by search above.
  const std::string last = saved.err.substr(saved.err.rfind("ddhost: "));
  // Five values: tag, descriptor and date from the one refused command 13, plus the damping and
  // the access state read by command 174.
  EXPECT_EQ(last,
            "ddhost: 5 values could not be read from the device, so no state was written "
            "(--partial writes the values that were read): tag, descriptor, date, "
            "HMISTATELOCKING, HMIDAMPING\n");
}

// Each code, the no-data success included, must leave its values unread and the state unwritten.
INSTANTIATE_TEST_SUITE_P(
    Codes, UnreadableValues,
    testing::Values(Unreadable{"busy", wire::kBusy},
                    Unreadable{"delayed response initiated", wire::kDelayedResponseInitiated},
                    Unreadable{"access restricted", 16},
                    Unreadable{"command not implemented", wire::kCommandNotImplemented},
                    Unreadable{"device specific error", 6}, Unreadable{"undefined code", 1},
                    Unreadable{"no data", kNoData}));

TEST(DdhostRemoteReads, SaysWhyAValueWasNotRead) {
  HartIpServer server({}, RealDevice);
  AnswerReadsWith(server, wire::kBusy);
  const auto menu = CallDdhost({"menu", "--device", server.Url()});
  EXPECT_NE(menu.err.find("note: not read from the device: HMIDAMPING (command 174 answered "
                          "response code 32, Busy)\n"),
            std::string::npos)
      << menu.err;
  EXPECT_NE(menu.err.find("note: not read from the device: tag (command 13 answered response "
                          "code 32, Busy)\n"),
            std::string::npos)
      << menu.err;
  // A second interceptor answering success with no data is installed before `dump`, which must
  // then give the other reason for the same unread tag.
  AnswerReadsWith(server, kNoData);
  const auto dump = CallDdhost({"dump", "--device", server.Url()});
  EXPECT_NE(dump.err.find("note: not read from the device: tag (command 13 answered without "
                          "data)\n"),
            std::string::npos)
      << dump.err;
}

// A busy device is asked again, and its answer is the one taken.
TEST(DdhostRemoteReads, AskABusyDeviceAgain) {
  // Each of these codes is answered twice and then passes through, so the run succeeds with the
  // device's own values only if every read is asked at least three times.
  for (const std::uint8_t code :
       {wire::kBusy, wire::kDelayedResponseInitiated, wire::kDelayedResponseRunning,
        wire::kDelayedResponseDead, wire::kDelayedResponseConflict}) {
    HartIpServer server({}, RealDevice);
    AnswerReadsWith(server, code, 2);
    // "-" writes the state to standard output, where its values are searched for below.
    const auto saved = CallDdhost({"save-state", "-", "--device", server.Url()});
    ASSERT_EQ(saved.code, 0) << int{code} << ": " << saved.err;
    EXPECT_EQ(saved.err, "") << int{code};
    EXPECT_NE(saved.out.find("\"tag\": \"REALTAG\""), std::string::npos) << saved.out;
    EXPECT_NE(saved.out.find("\"HMIDAMPING\": 7"), std::string::npos) << saved.out;
    EXPECT_NE(saved.out.find("\"HMISTATELOCKING\": 2"), std::string::npos) << saved.out;
  }
}

TEST(DdhostRemoteReads, PartialStateHoldsOnlyWhatWasRead) {
  HartIpServer server({}, RealDevice);
  // Code 16 is not among the codes retried above, and is answered on every request.
  AnswerReadsWith(server, 16);
  const std::string path = testing_support::TestTempPath("partial.json");
  const auto saved = CallDdhost({"save-state", path, "--partial", "--device", server.Url()});
  ASSERT_EQ(saved.code, 0) << saved.err;
  EXPECT_NE(saved.err.find("note: the state written lacks 5 values that could not be read from "
                           "the device: tag, descriptor, date, HMISTATELOCKING, HMIDAMPING\n"),
            std::string::npos)
      << saved.err;
  const std::string state = Contents(path);
  std::filesystem::remove(path);
  // These keys must be absent altogether, not present with factory values.
  for (const char* absent :
       {"\"tag\"", "\"descriptor\"", "\"HMIDAMPING\"", "\"HMISTATELOCKING\""}) {
    EXPECT_EQ(state.find(absent), std::string::npos) << absent << " in\n" << state;
  }
  // Values read normally are still written; "message" is fetched by a command other than 13, so it
  // survives the refusal.
  EXPECT_NE(state.find("\"HMILCDCONTRAST\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"message\""), std::string::npos) << state;
}

TEST(DdhostRemoteReads, MenuAndDumpShowValuesAsNotRead) {
  HartIpServer server({}, RealDevice);
  AnswerReadsWith(server, 16);
  const auto menu = CallDdhost({"menu", "--device", server.Url()});
  ASSERT_EQ(menu.code, 0) << menu.err;
  // Neither the factory's tag nor its damping nor its lock state.
  EXPECT_EQ(menu.out.find("FT-4001"), std::string::npos) << menu.out;
  for (const char* shown : {"TAG NAME", "DISPLAY DAMPING", "STATUS ACCESS"}) {
    const std::string label = shown;
    int lines = 0;
    // A label can appear in several menus; every occurrence followed by a blank is checked, not
    // just the first.
    for (std::size_t at = menu.out.find(label + " "); at != std::string::npos;
         at = menu.out.find(label + " ", at + 1)) {
      const std::string line = menu.out.substr(at, menu.out.find('\n', at) - at);
      // The blanks after the label are skipped and ten characters taken, the length of "(not
      // read)".
      EXPECT_EQ(line.substr(line.find_first_not_of(' ', label.size()), 10), "(not read)") << line;
      ++lines;
    }
    // At least one occurrence is required, so the loop cannot pass by finding nothing.
    EXPECT_GT(lines, 0) << label << " in\n" << menu.out;
  }

  const auto listing = CallDdhost({"dump", "--device", server.Url()});
  ASSERT_EQ(listing.code, 0) << listing.err;
  // The names are padded with two blanks on each side so each matches its own column in the
  // listing, not part of a longer name.
  for (const char* name : {"  tag  ", "  HMIDAMPING  ", "  HMISTATELOCKING  "}) {
    const std::size_t line = listing.out.find(name);
    ASSERT_NE(line, std::string::npos) << name;
    const std::string text = listing.out.substr(line, listing.out.find('\n', line) - line);
    EXPECT_NE(text.find("= (not read)  ["), std::string::npos) << text;
  }

  const auto dumped = CallDdhost({"dump", "--json", "--device", server.Url()});
  ASSERT_EQ(dumped.code, 0) << dumped.err;
  const nlohmann::json dump = nlohmann::json::parse(dumped.out);
  // The JSON lists the unread values in the same order as the messages of `save-state`.
  EXPECT_EQ(dump.at("notRead"),
            nlohmann::json({"tag", "descriptor", "date", "HMISTATELOCKING", "HMIDAMPING"}));
  EXPECT_FALSE(dump.at("state").contains("tag"));
  EXPECT_FALSE(dump.at("state").contains("HMIDAMPING"));
}

}  // namespace
