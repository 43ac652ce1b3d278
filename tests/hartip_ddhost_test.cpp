// ddhost against a device over HART-IP: the same answers as against the simulated device in
// this process, writes that reach the device, a capture of the session, `ddhost serve` as a
// program of its own, `explain`, and clear errors when the device cannot be reached.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/ddhost_program.h"
#include "support/hartip_server.h"
#include "tests/support/hartip_link.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/app.h"

namespace {

using testing_support::HartIpServer;
using testing_support::ServeProgram;

using Outcome = testing_support::DdhostOutcome;
using testing_support::CallDdhost;

std::vector<std::string> With(std::vector<std::string> arguments, const std::string& url) {
  arguments.insert(arguments.end(), {"--device", url});
  return arguments;
}

// Each case runs once locally and once over the server, using TCP when the setting is
// ?transport=tcp. The remote run must succeed, write nothing to standard error and print exactly
// what the local run printed.
TEST(DdhostOverHartIp, AnswersAsWithTheDeviceInProcess) {
  HartIpServer server;
  struct Case {
    std::vector<std::string> arguments;
    const char* settings;
  };
  for (const Case& c : {Case{{"dump", "--json"}, ""}, Case{{"menu"}, "?transport=tcp"},
                        Case{{"describe", "MEASVARMASSFLOW"}, ""}}) {
    const Outcome local = CallDdhost(c.arguments);
    ASSERT_EQ(local.code, 0) << local.err;
    const Outcome remote = CallDdhost(With(c.arguments, server.Url(c.settings)));
    EXPECT_EQ(remote.code, 0) << remote.err;
    EXPECT_EQ(remote.err, "");
    EXPECT_EQ(remote.out, local.out) << c.arguments[0];
  }
}

// A hardware block entry at 255 is read from the device as the byte 0xFF and taken as 255: the
// root menu then lacks the main menu, as with the device in this process.
TEST(DdhostOverHartIp, ReadsAHardwareBlockEntryOfTheWholeByte) {
  // The setup callback sets the served device's entry before any request. The local run gets the
  // same value through --set, so both menus must be identical.
  HartIpServer server({}, [](device::SimulatedDevice& device) {
    device.Set("HWBLOCKTABLEENTRY4", host::Variant::Long(255));
  });
  const Outcome described =
      CallDdhost({"describe", "HWBLOCKTABLEENTRY4", "--device", server.Url()});
  ASSERT_EQ(described.code, 0) << described.err;
  EXPECT_NE(described.out.find("  value         255\n"), std::string::npos) << described.out;
  const Outcome remote = CallDdhost({"menu", "--device", server.Url()});
  ASSERT_EQ(remote.code, 0) << remote.err;
  const Outcome local = CallDdhost({"menu", "--set", "HWBLOCKTABLEENTRY4=255"});
  EXPECT_EQ(remote.out, local.out);
  EXPECT_EQ(remote.out.find("GROUP SELECT"), std::string::npos) << remote.out;
}

// The server is stopped before its device is read, and the tag must then hold the value the edit
// wrote over TCP.
TEST(DdhostOverHartIp, EditWritesToTheDeviceAndCapturesTheSession) {
  testing_support::TemporaryFolder folder;
  const std::string capture = (folder.path() / "edit.pcap").string();
  HartIpServer server;
  const Outcome edit = CallDdhost(
      {"edit", "tag", "FT-9", "--device", server.Url("?transport=tcp"), "--pcap", capture});
  EXPECT_EQ(edit.code, 0) << edit.err;
  server.Stop();
  EXPECT_EQ(server.device().Get("tag"), host::Variant::Text("FT-9"));

  // A classic capture file: its magic number, then records.
  std::ifstream file(capture, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  ASSERT_GT(bytes.size(), 24u);
  // The magic bytes are checked in little-endian order. A file longer than the 24-byte global
  // header holds at least one record.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xD4);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[3]), 0xA1);
}

// Usage errors give kExitUsage, and a capture path that cannot be opened gives kExitFailure.
// Standard error must contain the given text, and its first newline must be its last character, so
// it is a single line.
TEST(DdhostOverHartIp, SaysWhatIsWrongWithTheDeviceOrTheCommandLine) {
  HartIpServer server;
  struct Case {
    std::vector<std::string> arguments;
    int code;
    const char* error;  // a part of the one line on standard error
  };
  const std::string url = server.Url();
  for (const Case& c :
       {Case{{"dump", "--device", "hartip://127.0.0.1:0"}, ddhost::kExitUsage, "port"},
        Case{{"dump", "--device", "http://127.0.0.1"}, ddhost::kExitUsage, "hartip://"},
        Case{{"dump", "--device", url, "--set", "tag=X"}, ddhost::kExitUsage, "ddhost serve"},
        Case{{"serve", "--device", url}, ddhost::kExitUsage, "--device does not apply"},
        Case{{"explain", "02", "--device", url}, ddhost::kExitUsage, "do not apply"},
        Case{{"dump", "--pcap", "/nonexistent-folder/x.pcap", "--device", url},
             ddhost::kExitFailure,
             "/nonexistent-folder/x.pcap"}}) {
    const Outcome outcome = CallDdhost(c.arguments);
    EXPECT_EQ(outcome.code, c.code) << c.arguments[0] << " " << outcome.err;
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  server.Stop();

  // Nothing answers any more: one line that names the address and the tries.
  const Outcome gone = CallDdhost({"dump", "--device", url + "?timeout=100&retries=1"});
  EXPECT_EQ(gone.code, ddhost::kExitFailure);
  EXPECT_EQ(gone.out, "");
  EXPECT_NE(gone.err.find("ddhost: "), std::string::npos) << gone.err;
  EXPECT_NE(gone.err.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos)
      << gone.err;
}

// The hex may be spaced, joined, colon-separated or start with 0x. Each expected line must appear
// after the previous one, and a line that is not found leaves the search position unchanged, so
// the lines after it are still checked.
TEST(DdhostExplain, ShowsEveryFieldWithTheComponentsOwnDefinitions) {
  struct Case {
    const char* what;
    std::vector<std::string> hex;
    std::vector<std::string> lines;  // each must appear, in this order
  };
  const std::vector<Case> cases = {
      {"a HART-IP request carrying command 174",
       {"01 00 03 00 00 03 00 14", "82 91 53 01 96 51 AE 03 02 69 01 41"},
       {"HART-IP message, 20 bytes", "message id", "token-passing pass-through",
        "HART frame, 12 bytes", "174 read_member_of_array", "617 -> MEASVARMASSFLOW", "check byte",
        "correct"}},
      {"a reply to command 174: the selected parameter's value through its type",
       {"869153019651AE0A0000026901FB4461000092"},
       {"long address, reply (ACK)", "manufacturer 17, device type 83, device id 104017",
        "response_code", "617 -> MEASVARMASSFLOW", "MEASVARMASSFLOW", "900.000000 kg/h"}},
      {"a hardware block entry travels as one unsigned byte",
       {"86 91 53 01 96 51 AE 07 00 00 00 02 02 FB FF 2F"},
       {"varIdx12", "2 -> HWBLOCKTABLEENTRY2", "HWBLOCKTABLEENTRY2  FF  255", "correct"}},
      {"a reply to command 176",
       {"0x86:91:53:01:96:51:B0:07:00:00:2F:7B:01:FB:00:9B"},
       {"176 read_member_of_array_2", "12155 -> "}},
      {"a write of command 175",
       {"82 91 53 01 96 51 AF 08 02 69 01 FB 44 7A 00 00 8E"},
       {"175 write_member_of_array", "617 -> MEASVARMASSFLOW", "1000.000000 kg/h"}},
      {"command 0 in a short frame, preambles first, with a wrong check byte",
       {"FF FF FF 02 80 00 00 00"},
       {"preambles", "short address, request (STX)", "polling address 0",
        "0 read_unique_identifier", "wrong: the bytes give 82"}},
      {"a byte after a frame whose check byte is wrong",
       {"02 80 00 00 00 82"},
       {"wrong: the bytes give 82", "(after the frame)", "82", "not part of the frame"}},
      {"a frame cut short", {"82 91 53 01 96 51 AE 03 02 69"}, {"past the end of the frame"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"explain"};
    arguments.insert(arguments.end(), c.hex.begin(), c.hex.end());
    const Outcome outcome = CallDdhost(arguments);
    EXPECT_EQ(outcome.code, 0) << c.what << ": " << outcome.err;
    std::size_t at = 0;
    for (const std::string& line : c.lines) {
      const std::size_t found = outcome.out.find(line, at);
      EXPECT_NE(found, std::string::npos) << c.what << ": \"" << line << "\" in\n" << outcome.out;
      if (found != std::string::npos) at = found + line.size();
    }
  }
  // Five hex digits cannot form whole bytes, so explain refuses with a usage exit and prints
  // nothing to standard output.
  const Outcome odd = CallDdhost({"explain", "0280F"});
  EXPECT_EQ(odd.code, ddhost::kExitUsage);
  EXPECT_EQ(odd.out, "");
}

// Port 0 lets the server pick its port, and the first line announces the address and port, which
// the regex captures. After Terminate, the program must exit with status 0 and print a last line
// beginning "ddhost serve: stopped;".
TEST(DdhostServe, ServesUntilTerminatedAndSaysWhatItDid) {
  ServeProgram serve({"serve", "--port", "0", "--set", "tag=SERVED"});
  const std::string first = serve.Line(std::chrono::seconds(30));
  std::smatch where;
  ASSERT_TRUE(
      std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+) \(UDP and TCP\))")))
      << first;
  const std::string url = "hartip://127.0.0.1:" + where[1].str();
  const Outcome tag = CallDdhost({"describe", "tag", "--device", url});
  EXPECT_EQ(tag.code, 0) << tag.err;
  EXPECT_NE(tag.out.find("SERVED"), std::string::npos) << tag.out;
  const int status = serve.Terminate();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(serve.Line(std::chrono::seconds(10)).find("ddhost serve: stopped;"), std::string::npos);
}

// A plant: every device on one port, each chosen by its device id or its tag, each with the state
// its line of the plant file gives.
TEST(DdhostServe, ServesAPlantWhoseDevicesAreChosenByIdOrTag) {
  testing_support::TemporaryFolder folder;
  const std::string plant = (folder.path() / "plant.txt").string();
  // The first line, starting with #, names the columns. Each device line gives a tag, a device id,
  // a polling address, a state and a settings pair.
  std::ofstream(plant) << "# tag    id      poll  state  settings\n"
                          "TANK-1    300001  0     -      descriptor=INLET\n"
                          "TANK-2    300002  1     -      descriptor=OUTLET\n";
  struct Query {
    const char* settings;
    const char* variable;
    const char* expected;
  };
  struct Case {
    std::vector<std::string> serve;
    std::vector<Query> queries;
  };
  // With --devices 3, the ids and tags pair up as the queries show: id 104018 is FT-00002, and
  // FT-00003 has id 104019.
  const Case cases[] = {
      {{"--devices", "3"},
       {{"?id=104018", "tag", "FT-00002"},
        {"?tag=FT-00003&transport=tcp", "device_id", "104019"},
        // Polling address 0 is the gateway's, which is no device of the component.
        {"", "tag", "is an I/O system"}}},
      {{"--plant", plant},
       {{"?tag=TANK-2", "descriptor", "OUTLET"},
        {"?id=300001", "descriptor", "INLET"},
        {"?poll=1", "tag", "TANK-2"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"serve", "--port", "0"};
    arguments.insert(arguments.end(), c.serve.begin(), c.serve.end());
    ServeProgram serve(arguments);
    const std::string first = serve.Line(std::chrono::seconds(60));
    std::smatch where;
    ASSERT_TRUE(
        std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+) \(UDP and TCP\))")))
        << first;
    EXPECT_NE(first.find("simulated devices, long addresses"), std::string::npos) << first;
    for (const Query& query : c.queries) {
      const std::string url = "hartip://127.0.0.1:" + where[1].str() + query.settings;
      const Outcome described = CallDdhost({"describe", query.variable, "--device", url});
      // A query with no settings names no device, so the run must fail, and the expected text must
      // be on standard error rather than standard output.
      const bool refused = *query.settings == '\0';
      EXPECT_EQ(described.code == 0, !refused) << described.err;
      EXPECT_NE((refused ? described.err : described.out).find(query.expected), std::string::npos)
          << query.settings << described.out << described.err;
    }
    // Only in the --devices case: scanning address 0 must list each tag and its 0:n position
    // behind the gateway.
    if (c.serve[0] == "--devices") {
      // A scan finds the plant's gateway at polling address 0, with every device behind it.
      const Outcome scan = CallDdhost(
          {"scan", "--addresses", "0", "--device", "hartip://127.0.0.1:" + where[1].str()});
      EXPECT_EQ(scan.code, 0) << scan.err;
      for (const char* listed : {"FT-00001", "0:1", "FT-00002", "0:2", "FT-00003"}) {
        EXPECT_NE(scan.out.find(listed), std::string::npos) << listed << "\n" << scan.out;
      }
    }
  }
  // A URL that gives both id and tag is a usage error, and the error asks for one of them.
  const Outcome missing =
      CallDdhost({"describe", "tag", "--device", "hartip://127.0.0.1:9?id=1&tag=A"});
  EXPECT_EQ(missing.code, ddhost::kExitUsage);
  EXPECT_NE(missing.err.find("give one of them"), std::string::npos) << missing.err;
}

}  // namespace
