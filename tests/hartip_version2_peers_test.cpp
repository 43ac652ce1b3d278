// `ddhost serve --keys` met by clients that are not ours: OpenSSL's s_client for the TLS and DTLS
// handshakes, and a client of the public message layout on Python 3.13 (tests/hartip/
// v2_client.py) for a whole session; then ddhost's own client through hartips://. Each outcome is
// named: the right key, a wrong one, an unknown identity, a version-1 client, a client that
// stops in mid-handshake.

#include <glob.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/ddhost_program.h"
#include "support/run_command.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CallDdhost;
using testing_support::RunCommand;
using testing_support::ServeProgram;

const std::string kKey = "00112233445566778899aabbccddeeff";
const std::string kWrongKey = "00112233445566778899aabbccddeefe";

// pyenv's Python 3.13, whose ssl module has the PSK callbacks; empty when it is not there.
std::string Python313() {
  glob_t found{};
  std::string path;
  const std::string pattern = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/root") +
                              "/.pyenv/versions/3.13*/bin/python3";
  if (::glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
    path = found.gl_pathv[0];
  }
  ::globfree(&found);
  return path;
}

class Version2Peers : public ::testing::Test {
 protected:
  void SetUp() override {
    keys_ = (folder_.path() / "keys").string();
    std::ofstream(keys_) << "# the hosts that may reach the device\nhost1 " << kKey << "\n";
    ::chmod(keys_.c_str(), 0600);
  }

  // Starts the server and reads its port.
  std::unique_ptr<ServeProgram> Serve(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"serve", "--port", "0", "--keys", keys_};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto serve = std::make_unique<ServeProgram>(arguments);
    const std::string first = serve->Line(60s);
    std::smatch where;
    EXPECT_TRUE(
        std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+) \(HART-IP version 2)")))
        << first;
    port_ = where.size() > 1 ? where[1].str() : "0";
    return serve;
  }

  std::string SClient(const std::string& identity, const std::string& key, bool dtls) {
    return RunCommand(std::string("echo | timeout ") + (dtls ? "6" : "20") +
                      " openssl s_client -connect 127.0.0.1:" + port_ + " -psk_identity " +
                      identity + " -psk " + key + (dtls ? " -dtls1_2" : " -tls1_2"));
  }

  testing_support::TemporaryFolder folder_;
  std::string keys_;
  std::string port_;
};

TEST_F(Version2Peers, OpenSslHandshakesWithTheRightKeyOnly) {
  const auto serve = Serve({"--handshake-timeout", "2"});
  for (const bool dtls : {false, true}) {
    const std::string right = SClient("host1", kKey, dtls);
    EXPECT_NE(right.find("SSL handshake has read"), std::string::npos) << right;
    EXPECT_NE(right.find("Cipher is PSK-AES128-GCM-SHA256"), std::string::npos) << right;
    EXPECT_NE(right.find(dtls ? "DTLSv1.2" : "TLSv1.2"), std::string::npos) << right;
    EXPECT_EQ(right.find("alert"), std::string::npos) << right;
    // A wrong key: TLS ends the handshake with an alert; DTLS passes over the records it cannot
    // read, so the handshake never ends, and the server cuts it at its time.
    const std::string wrong = SClient("host1", kWrongKey, dtls);
    if (dtls) {
      EXPECT_EQ(wrong.find("SSL handshake has read"), std::string::npos) << wrong;
    } else {
      EXPECT_NE(wrong.find("alert bad record mac"), std::string::npos) << wrong;
    }
    const std::string unknown = SClient("host9", kKey, dtls);
    EXPECT_NE(unknown.find("alert"), std::string::npos) << "an unknown identity: " << unknown;
  }
}

TEST_F(Version2Peers, APythonClientOfThePublicLayoutRunsASecuredSession) {
  const std::string python = Python313();
  if (python.empty()) GTEST_SKIP() << "pyenv's Python 3.13 is not here";
  const std::string client = python + " " + DDC_TEST_DATA_DIR "/../hartip/v2_client.py ";
  const auto serve = Serve({"--handshake-timeout", "2"});
  const std::string session = RunCommand(client + port_ + " session host1 " + kKey);
  EXPECT_NE(session.find("initiate version 2 status 0"), std::string::npos) << session;
  EXPECT_NE(session.find("cipher PSK-AES128-GCM-SHA256"), std::string::npos) << session;
  // Command 0 framed and direct give the same identity: the same device answers both.
  std::smatch framed;
  ASSERT_TRUE(std::regex_search(
      session, framed,
      std::regex("framed command 0 version 2 status 0 device status (\\d+) reply ([0-9a-f]+)")))
      << session;
  // (The framed reply, the first after the start, carried the cold-start bit; it is gone since.)
  EXPECT_EQ(framed[1].str(), "32");
  EXPECT_NE(
      session.find("direct status 0 device status 0 commands 0:00" + framed[2].str() + " 3:00"),
      std::string::npos)
      << session;
  EXPECT_TRUE(std::regex_search(
      session, std::regex(R"(audit status 8 records 1 size 58 127\.0\.0\.1:\d+/0x0000/2/2)")))
      << session;
  EXPECT_NE(session.find("close status 0"), std::string::npos) << session;

  const std::string wrong = RunCommand(client + port_ + " session host1 " + kWrongKey);
  EXPECT_NE(wrong.find("handshake failed"), std::string::npos) << wrong;
  // A version-1 client is refused: access restricted.
  EXPECT_NE(RunCommand(client + port_ + " v1").find("initiate version 1 status 16"),
            std::string::npos);
  // A client that stops in mid-handshake is cut at the handshake's time.
  const std::string stalled = RunCommand(client + port_ + " stall");
  std::smatch after;
  ASSERT_TRUE(std::regex_search(stalled, after, std::regex(R"(closed after ([\d.]+) s)")))
      << stalled;
  EXPECT_LT(std::stod(after[1].str()), 10.0);
}

TEST_F(Version2Peers, DdhostReachesTheDeviceThroughTlsAndDtls) {
  const auto serve = Serve({"--audit", (folder_.path() / "audit.log").string()});
  for (const std::string transport : {"tcp", "udp"}) {
    const auto outcome =
        CallDdhost({"describe", "tag", "--device",
                    "hartips://127.0.0.1:" + port_ + "?keys=" + keys_ + "&transport=" + transport});
    EXPECT_EQ(outcome.code, 0) << transport << outcome.err;
    EXPECT_NE(outcome.out.find("tag"), std::string::npos) << outcome.out;
  }
  // The wrong key is named as the likely fault; and a plain client is refused.
  const std::string wrong_keys = (folder_.path() / "wrong").string();
  std::ofstream(wrong_keys) << "host1 " << kWrongKey << "\n";
  ::chmod(wrong_keys.c_str(), 0600);
  const auto wrong = CallDdhost(
      {"describe", "tag", "--device", "hartips://127.0.0.1:" + port_ + "?keys=" + wrong_keys});
  EXPECT_NE(wrong.code, 0);
  EXPECT_NE(wrong.err.find("handshake"), std::string::npos) << wrong.err;
  const auto plain = CallDdhost({"describe", "tag", "--device", "hartip://127.0.0.1:" + port_});
  EXPECT_NE(plain.code, 0);
  EXPECT_NE(plain.err.find("access restricted"), std::string::npos) << plain.err;
}

TEST(Version2Serve, RefusesKeysOthersMayReadAndSaysWhoMayWriteWithout) {
  testing_support::TemporaryFolder folder;
  const std::string keys = (folder.path() / "keys").string();
  std::ofstream(keys) << "host1 " << kKey << "\n";
  ::chmod(keys.c_str(), 0644);
  const auto refused = CallDdhost({"serve", "--port", "0", "--keys", keys});
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("chmod 600"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find(kKey), std::string::npos);
  const auto allow = CallDdhost({"serve", "--port", "0", "--allow-v1"});
  EXPECT_NE(allow.err.find("--allow-v1 is for a server with --keys"), std::string::npos)
      << allow.err;
}

TEST(Version2Serve, DdhostFallsBackToVersion1OnlyWhenTold) {
  testing_support::TemporaryFolder folder;
  const std::string keys = (folder.path() / "keys").string();
  std::ofstream(keys) << "host1 " << kKey << "\n";
  ::chmod(keys.c_str(), 0600);
  ServeProgram serve({"serve", "--port", "0"});
  std::smatch where;
  const std::string first = serve.Line(60s);
  ASSERT_TRUE(std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+))"))) << first;
  for (const std::string transport : {"tcp", "udp"}) {
    const std::string url = "hartips://127.0.0.1:" + where[1].str() + "?keys=" + keys +
                            "&timeout=300&transport=" + transport;
    const auto refused = CallDdhost({"describe", "tag", "--device", url});
    EXPECT_NE(refused.code, 0) << transport;
    EXPECT_NE(refused.err.find("allow-v1=1"), std::string::npos) << transport << refused.err;
    const auto allowed = CallDdhost({"describe", "tag", "--device", url + "&allow-v1=1"});
    EXPECT_EQ(allowed.code, 0) << transport << allowed.err;
  }
}

}  // namespace
