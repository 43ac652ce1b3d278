// Pre-shared keys and the channels they secure, in memory: the key file's rules, TLS and DTLS
// handshakes between a server's and a client's channel, and the audit log's file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/component_module.h"
#include "tools/hartio/hartip/audit_file.h"
#include "tools/hartio/hartip/key_file.h"
#include "tools/hartio/hartip/secure_channel.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;

const std::string kKeyHex = "00112233445566778899aabbccddeeff";
const Bytes kKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                    0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

std::string WriteFile(const testing_support::TemporaryFolder& dir, const std::string& text,
                      mode_t mode) {
  // Every call writes the same file name, so each case overwrites the previous case's file instead
  // of leaving files behind.
  const std::string path = (dir.path() / "keys").string();
  // The temporary stream is flushed and closed at the end of this statement, so the text is on
  // disk before the mode is changed.
  std::ofstream(path) << text;
  ::chmod(path.c_str(), mode);
  return path;
}

// A file with a comment line, a blank line and two identities is accepted. host2's key is kKeyHex
// twice (32 bytes), which is within the 16 to 64 byte range.
TEST(KeyFile, IsReadOnlyWhenItIsItsOwnersAndWhole) {
  testing_support::TemporaryFolder dir;
  const PskKeys keys = ReadKeyFile(WriteFile(
      dir, "# hosts\n\nhost1 " + kKeyHex + "\nhost2   " + kKeyHex + kKeyHex + "\n", 0600));
  EXPECT_EQ(keys.size(), 2u);
  ASSERT_NE(keys.Find("host1"), nullptr);
  EXPECT_EQ(*keys.Find("host1"), kKey);
  EXPECT_EQ(keys.Find("host3"), nullptr);

  struct Case {
    const char* what;
    std::string text;
    mode_t mode;
    std::string error;
  };
  // Each case must be refused with a runtime_error whose message contains the expected text. The
  // message must never contain the key's hex.
  for (const Case& c : std::vector<Case>{
           {"readable by the group", "host1 " + kKeyHex + "\n", 0640, "chmod 600"},
           {"writable by others", "host1 " + kKeyHex + "\n", 0602, "chmod 600"},
           {"no key", "host1\n", 0600, "line 1: expected an identity and a key"},
           {"a third field", "host1 " + kKeyHex + " x\n", 0600, "line 1: expected"},
           {"not hexadecimal", "host1 " + std::string(32, 'g') + "\n", 0600, "not 16 to 64 bytes"},
           {"too short", "host1 0011\n", 0600, "not 16 to 64 bytes"},
           {"twice", "h " + kKeyHex + "\nh " + kKeyHex + "\n", 0600, "line 2: the identity 'h'"},
           {"empty", "# nothing\n", 0600, "holds no key"},
       }) {
    try {
      ReadKeyFile(WriteFile(dir, c.text, c.mode));
      // Reaching this line means the file was accepted, which is a failure for every case here.
      ADD_FAILURE() << c.what << ": read";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
      // A key never appears in a message.
      EXPECT_EQ(message.find(kKeyHex), std::string::npos) << c.what;
    }
  }
  // A path that does not exist is refused in the same way.
  EXPECT_THROW(ReadKeyFile((dir.path() / "none").string()), std::runtime_error);
}

// The server's one identity is host1 with kKey. The const shared pointer lets one server context
// hold the keys for every channel it makes.
std::shared_ptr<const PskKeys> ServerKeys() {
  auto keys = std::make_shared<PskKeys>();
  keys->Add("host1", kKey);
  return keys;
}

// Runs both channels' handshake to its end, passing what each sends to the other.
void Shake(SecureChannel& server, SecureChannel& client, SecureTransport transport) {
  // The client speaks first, so its opening flight is ready to be taken in the first round.
  client.Connect();
  std::vector<std::vector<std::uint8_t>> plain;
  // The loop is bounded at 20 rounds so that a handshake that stalls ends the loop; the caller
  // then sees Handshaking.
  for (int round = 0; round < 20; ++round) {
    // TLS moves everything queued as one stream. DTLS hands over datagram by datagram and pumps
    // after each one, so every record is read on its own.
    if (transport == SecureTransport::Tls) {
      server.Receive(client.TakeStream());
      // Pump moves the handshake along; any plain records it yields land in plain, which this
      // helper ignores.
      server.Pump(plain);
      client.Receive(server.TakeStream());
    } else {
      for (const Bytes& datagram : client.TakeDatagrams())
        server.Receive(datagram), server.Pump(plain);
      for (const Bytes& datagram : server.TakeDatagrams())
        client.Receive(datagram), client.Pump(plain);
    }
    client.Pump(plain);
    // The loop stops only when neither side is still handshaking.
    if (client.state() != SecureChannel::State::Handshaking &&
        server.state() != SecureChannel::State::Handshaking) {
      return;
    }
  }
}

TEST(SecureChannel, OpensWithTheRightKeyOnlyOverTlsAndDtls) {
  struct Case {
    const char* what;
    std::string identity;
    Bytes key;
    SecureChannel::State server;
    std::string failure;
  };
  // Only the last bit differs, so the identity is known but the keys disagree.
  Bytes wrong = kKey;
  wrong.back() ^= 1;
  for (const SecureTransport transport : {SecureTransport::Tls, SecureTransport::Dtls}) {
    // One server context per transport serves all three cases. Each case gets fresh channels.
    const auto server_context = SecureContext::Server(transport, ServerKeys());
    for (const Case& c : std::vector<Case>{
             {"the right key", "host1", kKey, SecureChannel::State::Open, ""},
             {"a wrong key", "host1", wrong, SecureChannel::State::Failed, ""},
             {"an unknown identity", "host9", kKey, SecureChannel::State::Failed,
              "unknown identity 'host9'"},
         }) {
      const auto client_context = SecureContext::Client(transport, c.identity, c.key);
      SecureChannel server(*server_context, "10.0.0.1:5000");
      SecureChannel client(*client_context, "10.0.0.2:5094");
      Shake(server, client, transport);
      // DTLS passes over a record it cannot read: a wrong key leaves the handshake unfinished,
      // for the server's timer to end.
      const SecureChannel::State expected =
          transport == SecureTransport::Dtls && c.what == std::string("a wrong key")
              ? SecureChannel::State::Handshaking
              : c.server;
      EXPECT_EQ(server.state(), expected) << c.what << " " << server.failure();
      // The client must not reach the opposite outcome of the server's. It must not fail when the
      // server opens, and it must not open otherwise; it may still be handshaking.
      EXPECT_NE(client.state(), SecureChannel::State::Open == c.server
                                    ? SecureChannel::State::Failed
                                    : SecureChannel::State::Open)
          << c.what;
      // Only the unknown identity case names an exact failure text.
      if (!c.failure.empty()) {
        EXPECT_EQ(server.failure(), c.failure) << c.what;
      }
      // The remaining checks need an open channel.
      if (c.server != SecureChannel::State::Open) continue;
      EXPECT_EQ(server.identity(), "host1");
      EXPECT_EQ(server.cipher(), "PSK-AES128-GCM-SHA256");
      // Plain bytes go through, and only as a whole record.
      ASSERT_TRUE(client.Send(Bytes{1, 0, 2, 0, 0, 1, 0, 8}));
      // Over TLS the whole queued stream is the record; over DTLS the first datagram carries it.
      const Bytes cipher =
          transport == SecureTransport::Tls ? client.TakeStream() : client.TakeDatagrams().at(0);
      // The raw key bytes must not show up anywhere in what goes over the wire.
      EXPECT_EQ(std::search(cipher.begin(), cipher.end(), kKey.begin(), kKey.end()), cipher.end());
      server.Receive(cipher);
      std::vector<Bytes> plain;
      server.Pump(plain);
      // Exactly one plain record comes out, and it equals what was sent.
      ASSERT_EQ(plain.size(), 1u);
      EXPECT_EQ(plain[0], (Bytes{1, 0, 2, 0, 0, 1, 0, 8}));
    }
  }
}

TEST(SecureChannel, HandshakeRecordsAreToldFromMessages) {
  // A lone 22 gives too little to tell, so it is not taken as a handshake; the first two cases
  // show how a ClientHello begins.
  EXPECT_TRUE(StartsHandshake(Bytes{22, 3, 1, 0}));     // TLS ClientHello
  EXPECT_TRUE(StartsHandshake(Bytes{22, 0xFE, 0xFF}));  // DTLS ClientHello
  EXPECT_FALSE(StartsHandshake(Bytes{2, 0, 0, 0}));     // a HART-IP request
  EXPECT_FALSE(StartsHandshake(Bytes{22}));
}

TEST(AuditFile, KeepsRecordsAcrossRestartsAndPassesOverDamagedLines) {
  testing_support::TemporaryFolder dir;
  SessionRecord record;
  record.transport = Transport::Tcp;
  // An IPv6 address of all zeros but a last byte of 1 prints as [::1].
  record.client.v6 = true;
  record.client.address[15] = 1;
  record.client.port = 40000;
  record.server_port = 5094;
  record.start = 1'765'000'000;
  record.end = 1'765'000'061;
  // The two status flags combine and print as 0x0009. Fields are separated by tabs and the ending
  // text comes last.
  record.status = session_status::kWritesOccurred | session_status::kTimedOut;
  record.requests = 12;
  record.responses = 11;
  record.start_changes = 3;
  record.end_changes = 5;
  record.ending = "timed out";
  EXPECT_EQ(
      FormatRecord(record),
      "2025-12-06T05:46:40Z\t2025-12-06T05:47:41Z\ttcp\t[::1]:40000\t5094\t0x0009\t12\t11\t0\t3"
      "\t5\ttimed out");
  {
    // The scope closes the first AuditFile before the damaged line is appended and a second one
    // reads the file.
    AuditFile file((dir.path() / "audit.log").string());
    // A file that is new loads no records.
    EXPECT_TRUE(file.Load().empty());
    EXPECT_TRUE(file.Append(record));
    // The second record reuses the first with an IPv4 client and no end. record keeps this value
    // to compare against loaded[1].
    record.client = {};
    record.client.address = {192, 0, 2, 7};
    record.end = kStillOpen;
    EXPECT_TRUE(file.Append(record));
  }
  // This line has too few fields and no newline, like a write that stopped part way.
  std::ofstream((dir.path() / "audit.log").string(), std::ios::app)
      << "2025-12-06T05:46:40Z\ttcp\tcut short";
  AuditFile again((dir.path() / "audit.log").string());
  const std::vector<SessionRecord> loaded = again.Load();
  // Only the two whole records load; the damaged line is counted rather than read.
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1], record);
  EXPECT_EQ(loaded[0].client.ToString(), "[::1]:40000");
  EXPECT_EQ(again.damaged_lines(), 1u);
  // The constructor throws when the file's folder does not exist, before anything is appended.
  EXPECT_THROW(AuditFile((dir.path() / "no/such/audit.log").string()), std::runtime_error);
}

}  // namespace
