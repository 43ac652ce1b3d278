// ddhost with a device on a serial line: the same answers as against the simulated device in this
// process, writes and method runs that reach the device, `scan`, `ddhost serve --serial` as a
// program of its own (on a pseudo-terminal it makes, and on a port at the end of a cable), the
// check that the device is of the component's type over either link, and one clear line for
// each reason a port cannot be used.

#include <gtest/gtest.h>

#include <regex>

#include "support/ddhost_call.h"
#include "support/ddhost_program.h"
#include "support/hartip_server.h"
#include "support/serial_line.h"
#include "support/serial_server.h"
#include "tools/ddhost/base/errors.h"
#include "tools/hartio/serial/tty_port.h"

namespace {

using testing_support::CallDdhost;
using testing_support::DdhostOutcome;
using testing_support::SerialDeviceServer;
using testing_support::ServeProgram;

std::vector<std::string> With(std::vector<std::string> arguments, const std::string& url) {
  arguments.insert(arguments.end(), {"--device", url});
  return arguments;
}

TEST(DdhostOverSerial, AnswersAsWithTheDeviceInProcess) {
  SerialDeviceServer server;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"menu"}, std::vector<std::string>{"dump", "--json"},
        std::vector<std::string>{"describe", "MEASVARMASSFLOW"}}) {
    const DdhostOutcome local = CallDdhost(arguments);
    ASSERT_EQ(local.code, 0) << local.err;
    const DdhostOutcome remote = CallDdhost(With(arguments, server.Url()));
    EXPECT_EQ(remote.code, 0) << remote.err;
    EXPECT_EQ(remote.out, local.out) << arguments[0];
    // What the pseudo-terminal could not do is told, and nothing else.
    EXPECT_EQ(remote.err,
              "note: " + server.Url() + " keeps no parity setting (a pseudo-terminal?)\n" +
                  "note: " + server.Url() + " has no modem lines (a pseudo-terminal?): RTS is " +
                  "not switched\n");
  }
}

TEST(DdhostOverSerial, EditsAndMethodRunsReachTheDevice) {
  SerialDeviceServer server([](device::SimulatedDevice& device) {
    device.Set("device_status", host::Variant::Long(device::kConfigurationChanged));
  });
  const DdhostOutcome edit = CallDdhost(With({"edit", "tag", "FT-9"}, server.Url("?rts=off")));
  EXPECT_EQ(edit.code, 0) << edit.err;
  // The configuration-changed flag is set already, so the tag is all that changes.
  EXPECT_EQ(edit.out, "tag: FT-4001 -> FT-9\n");
  const DdhostOutcome run =
      CallDdhost(With({"run", "reset_config_change_flag", "--trace"}, server.Url("?rts=off")));
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\"SendCommand\""), std::string::npos) << run.out;
  server.Stop();
  EXPECT_EQ(server.device().Get("tag"), host::Variant::Text("FT-9"));
  EXPECT_EQ(server.device().Get("device_status").ToNumber(), 0);
  EXPECT_EQ(server.counters().damaged, 0u);
  EXPECT_EQ(server.counters().cut, 0u);
}

TEST(DdhostOverSerial, ScanListsTheDeviceOnTheLine) {
  SerialDeviceServer server([](device::SimulatedDevice& device) {
    device.Set("polling_address", host::Variant::Long(2));
  });
  const DdhostOutcome scan =
      CallDdhost({"scan", "--addresses", "2", "--device", server.Url("?rts=off")});
  ASSERT_EQ(scan.code, 0) << scan.err;
  EXPECT_NE(scan.out.find("      2  11 53 01 96 51            17           83     104017  5/5/6/1"
                          "    FT-4001   yes\n"),
            std::string::npos)
      << scan.out;
  EXPECT_NE(scan.out.find("1 device at polling addresses 2 to 2 on serial:/dev/pts/"),
            std::string::npos)
      << scan.out;
}

TEST(DdhostOverHartIp, ScanListsTheDeviceBehindTheServer) {
  testing_support::HartIpServer server({}, [](device::SimulatedDevice& device) {
    device.Set("polling_address", host::Variant::Long(1));
  });
  const DdhostOutcome scan =
      CallDdhost({"scan", "--addresses", "0-2", "--json", "--device", server.Url("?timeout=100")});
  ASSERT_EQ(scan.code, 0) << scan.err;
  EXPECT_NE(scan.out.find("\"polling_address\": 1,"), std::string::npos) << scan.out;
  EXPECT_NE(scan.out.find("\"described\": true"), std::string::npos) << scan.out;
  EXPECT_EQ(scan.out.find("\"polling_address\": 0,"), std::string::npos) << scan.out;
}

// The component's type is checked over every link before anything is read: a device of another
// type stops ddhost, unless --force.
TEST(DdhostDeviceType, ADeviceOfAnotherTypeStopsDdhostUnlessForced) {
  const auto other_type = [](device::SimulatedDevice& device) {
    device.Set("device_type", host::Variant::Long(84));
  };
  SerialDeviceServer serial_server(other_type);
  testing_support::HartIpServer hartip_server({}, other_type);
  for (const std::string& url : {serial_server.Url("?rts=off"), hartip_server.Url()}) {
    const DdhostOutcome refused = CallDdhost({"menu", "--device", url});
    EXPECT_EQ(refused.code, ddhost::kExitFailure);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(std::regex_search(
        refused.err,
        std::regex(
            "(^|\n)ddhost: the device at polling address 0 on [^\n]+ is manufacturer 17, device "
            "type 84, device revision 5, universal revision 5; the component Tavorin / 40 "
            "/ V1.06.0x \\(Varnholt\\) describes manufacturer 17, device type 83, device "
            "revision 5 \\(--force goes on anyway\\)\n$")))
        << refused.err;
    const DdhostOutcome forced =
        CallDdhost({"describe", "device_type", "--force", "--device", url});
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_NE(forced.err.find("; going on (--force)\n"), std::string::npos) << forced.err;
  }
  const DdhostOutcome pointless = CallDdhost({"menu", "--force"});
  EXPECT_EQ(pointless.code, ddhost::kExitUsage);
}

TEST(DdhostOverSerial, SaysInOneLineWhyAPortCannotBeUsed) {
  SerialDeviceServer server;
  testing_support::PtyPair held;
  serial::TtyPort holder(held.path(), serial::Rts::Auto);
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string error;
  };
  for (const Case& c :
       {Case{{"menu", "--device", "serial:/dev/no-such-port"},
             ddhost::kExitFailure,
             "ddhost: serial:/dev/no-such-port: no such port\n"},
        Case{{"menu", "--device", "serial:" + held.path()},
             ddhost::kExitFailure,
             "ddhost: serial:" + held.path() + ": busy: another program is using the port\n"},
        Case{{"menu", "--device", "serial:/dev/null"},
             ddhost::kExitFailure,
             "ddhost: serial:/dev/null: not a serial port\n"},
        Case{{"menu", "--device", "serial:" + server.path() + "?rts=sometimes"},
             ddhost::kExitUsage,
             "ddhost: --device rts: expected auto, on or off, not \"sometimes\"\n"},
        Case{{"menu", "--device", "ttyUSB0"},
             ddhost::kExitUsage,
             "ddhost: --device ttyUSB0: expected hartip://HOST[:PORT][?…], "
             "hartips://HOST[:PORT]?keys=FILE[&…] or serial:PATH[?…]\n"},
        Case{{"menu", "--device", server.Url(), "--pcap", "x.pcap"},
             ddhost::kExitUsage,
             "ddhost: --pcap: writes HART-IP messages; a serial line has none\n"},
        Case{{"serve", "--serial", "pty", "--pcap", "x.pcap"},
             ddhost::kExitUsage,
             "ddhost: serve: --pcap captures HART-IP; it does not apply with --serial\n"}}) {
    const DdhostOutcome outcome = CallDdhost(c.arguments);
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    EXPECT_EQ(outcome.err, c.error);
  }
}

// `ddhost serve --serial pty` makes a pseudo-terminal, names it, serves until SIGTERM and says
// what it did.
TEST(DdhostServeSerial, ServesOnAPseudoTerminalItMakes) {
  ServeProgram serve({"serve", "--serial", "pty", "--set", "tag=SERIAL"});
  const std::string first = serve.Line(std::chrono::seconds(30));
  std::smatch where;
  ASSERT_TRUE(std::regex_search(
      first, where,
      std::regex(
          R"(long address 11 53 01 96 51, on serial:(/dev/pts/\d+) \(a pseudo-terminal made for it\)$)")))
      << first;
  const DdhostOutcome tag = CallDdhost({"describe", "tag", "--device", "serial:" + where[1].str()});
  EXPECT_EQ(tag.code, 0) << tag.err;
  EXPECT_NE(tag.out.find("SERIAL"), std::string::npos) << tag.out;
  const int status = serve.Terminate();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string last = serve.Line(std::chrono::seconds(10));
  EXPECT_TRUE(std::regex_search(
      last,
      std::regex(
          R"(^ddhost serve: stopped; [1-9]\d* requests answered, 0 with a wrong check byte, 0 cut short, 0 for other devices$)")))
      << last;
}

// Two programs at the two ends of a cable, each on a port of its own, as with two serial ports
// and a null-modem cable.
TEST(DdhostServeSerial, ServesAHostAtTheOtherEndOfACable) {
  testing_support::PtyCable cable;
  // The served device stands still, so that it shows what the device in this process shows.
  ServeProgram serve(
      {"serve", "--serial", cable.first(), "--set", "polling_address=4", "--clock", "frozen"});
  const std::string first = serve.Line(std::chrono::seconds(30));
  EXPECT_NE(first.find("on serial:" + cable.first()), std::string::npos) << first;
  const DdhostOutcome scan =
      CallDdhost({"scan", "--addresses", "4", "--json", "--device", "serial:" + cable.second()});
  EXPECT_EQ(scan.code, 0) << scan.err;
  EXPECT_NE(scan.out.find("\"polling_address\": 4,"), std::string::npos) << scan.out;
  const DdhostOutcome menu =
      CallDdhost({"menu", "--device", "serial:" + cable.second() + "?poll=4"});
  EXPECT_EQ(menu.code, 0) << menu.err;
  EXPECT_EQ(menu.out, CallDdhost({"menu"}).out);
  const int status = serve.Terminate();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
