// The device's non-volatile memory: the store's records, what a crash may leave of them, what
// damage is refused with, the lock, and a device that keeps its configuration across runs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/files/store_file.h"

namespace {

using namespace ddhost;
using testing_support::CallDdhost;

// Reads the whole file in binary mode, so the store's bytes, newlines included, come back exactly
// as written; a file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kRecord =
    FormatStoreRecord({'W', 0, 7, {}}, {{"tag", host::Variant::Text("FT-1")}});

TEST(StoreRecords, ReadBackAndACrashCanOnlyCutTheLastShort) {
  // With two records after the magic, the second starts at kStoreMagic.size() + kRecord.size().
  // The cut loop and the damage test both use that offset.
  const std::string whole = std::string(kStoreMagic) + kRecord + kRecord;
  const StoreContents contents = ParseStore(whole, "s");
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_EQ(contents.records[1].sequence, 7u);
  EXPECT_EQ(contents.records[1].values.at(0).name, "tag");
  EXPECT_FALSE(contents.cut_short);
  // Every cut of the last record is passed over, never refused.
  for (std::size_t cut = whole.size() - kRecord.size() + 1; cut < whole.size(); ++cut) {
    // The cuts start one byte into the second record and stop one byte short of the end. Each
    // prefix keeps the first record whole and loses the second.
    const StoreContents cut_short = ParseStore(std::string_view(whole).substr(0, cut), "s");
    EXPECT_EQ(cut_short.records.size(), 1u) << cut;
    EXPECT_TRUE(cut_short.cut_short) << cut;
    // whole_bytes is the length of the intact prefix: here the magic plus one record. Everything
    // after it is the part a crash cut off.
    EXPECT_EQ(cut_short.whole_bytes, whole.size() - kRecord.size()) << cut;
  }
  // A store cut inside its magic, here after 5 bytes, parses as an empty store instead of being
  // refused as another file.
  EXPECT_TRUE(ParseStore(kStoreMagic.substr(0, 5), "s").records.empty());
}

TEST(StoreRecords, DamageIsRefusedWithItsPlace) {
  std::string flipped = std::string(kStoreMagic) + kRecord + kRecord;
  // The header still parses after this flip, so the expected error points at the checksum, not the
  // header.
  flipped[flipped.size() - 5] ^= 1;  // a byte of the second record's values
  // The byte offset where record 2 begins, which the expected message quotes.
  const std::size_t second = kStoreMagic.size() + kRecord.size();
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // Each case must throw a UsageError whose message begins with the file name "s". The header case
  // names byte 15, the first byte after kStoreMagic, where record 1 begins.
  for (const Case& c : std::vector<Case>{
           {"another file", "{\"tag\": 1}\n", "s: not a ddhost store"},
           {"a changed byte", flipped,
            "s: record 2 at byte " + std::to_string(second) + ": damaged (its checksum"},
           {"a broken header", std::string(kStoreMagic) + "X 0 1 2 3\n{}\n",
            "s: record 1 at byte 15: damaged (its header"},
       }) {
    try {
      ParseStore(c.bytes, "s");
      // Reached only when ParseStore returned normally, which fails that case.
      ADD_FAILURE() << c.what;
    } catch (const UsageError& error) {
      // rfind with position 0 returns 0 only when the message starts with the expected text, so
      // whatever follows, such as the checksum's details, may vary.
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << c.what << ": " << error.what();
    }
  }
}

TEST(StoreFile, IsHeldByOneProcessAndIsItsOwners) {
  testing_support::TemporaryFolder folder;
  const std::string path = (folder.path() / "device.store").string();
  // Opening a path with no file creates the store, and fresh() reports that it is new.
  StoreFile store(path);
  EXPECT_TRUE(store.fresh());
  store.Append('S', 0, {{"tag", host::Variant::Text("A")}});
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The low nine permission bits must be exactly 0600: read and write for the owner, nothing for
  // anyone else.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // A second StoreFile on the same path is refused while the first is still open, even within one
  // process.
  EXPECT_THROW(StoreFile{path}, UsageError);  // the lock is held
  // Written anew: one whole state, the log after it.
  store.Compact({{{"tag", host::Variant::Text("B")}}});
  store.Append('W', 0, {{"tag", host::Variant::Text("C")}});
  // Parsing the file's bytes checks what is on disk, not what the object holds in memory.
  const StoreContents contents = ParseStore(Bytes(path), path);
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_EQ(contents.records[0].kind, 'S');
  EXPECT_EQ(contents.records[1].values.at(0).value, host::Variant::Text("C"));
}

TEST(StoreFile, ADeviceKeepsItsConfigurationAcrossRuns) {
  testing_support::TemporaryFolder folder;
  const std::string store = (folder.path() / "device.store").string();
  // A new store is set up from --set; later runs load it and pass --set over, with a note.
  ASSERT_EQ(
      CallDdhost({"edit", "tag", "KEPT-1", "--store", store, "--set", "descriptor=SEEDED"}).code,
      0);
  // The second run uses the existing store, so its --set is passed over. The descriptor stays
  // SEEDED, and the tag stays what the first run wrote.
  const auto again =
      CallDdhost({"save-state", "-", "--store", store, "--set", "descriptor=IGNORED"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("\"tag\": \"KEPT-1\""), std::string::npos);
  EXPECT_NE(again.out.find("\"descriptor\": \"SEEDED\""), std::string::npos);
  // The note goes to standard error, not into the saved state.
  EXPECT_NE(again.err.find("loaded from its store"), std::string::npos) << again.err;
  // A damaged store is refused, never half applied.
  std::string bytes = Bytes(store);
  // Flipping a bit four bytes from the end damages the last record's contents, so its checksum no
  // longer matches.
  bytes[bytes.size() - 4] ^= 1;
  // trunc replaces the file's contents with the damaged bytes.
  std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
  const auto damaged = CallDdhost({"describe", "tag", "--store", store});
  // Exit code 2 is what these tests expect for refused input, as with a bad --since or a missing
  // store.
  EXPECT_EQ(damaged.code, 2);
  EXPECT_NE(damaged.err.find("damaged (its checksum does not match)"), std::string::npos)
      << damaged.err;
}

TEST(WriteTrail, RecordsWhoChangedWhatAndListsItFiltered) {
  testing_support::TemporaryFolder folder;
  const std::string store = (folder.path() / "device.store").string();
  // Two separate runs each write one item, so the trail holds two entries.
  ASSERT_EQ(CallDdhost({"edit", "tag", "TRAIL-1", "--store", store}).code, 0);
  ASSERT_EQ(CallDdhost({"edit", "descriptor", "SECOND WRITE", "--store", store}).code, 0);
  // audit takes the store's path as its own argument, without --store.
  const auto listed = CallDdhost({"audit", store});
  ASSERT_EQ(listed.code, 0) << listed.err;
  // When, who, the command and its answer, and the item with its old and new value as shown.
  EXPECT_TRUE(std::regex_search(
      listed.out, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ  command line  command 18 )")))
      << listed.out;
  EXPECT_NE(listed.out.find("  tag: FT-4001 -> TRAIL-1\n"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("  descriptor: MASS FLOW LINE 4 -> SECOND WRITE"), std::string::npos)
      << listed.out;
  struct Case {
    std::vector<std::string> filters;
    std::size_t entries;
  };
  for (const Case& c : std::vector<Case>{
           {{"--item", "tag"}, 1},
           {{"--item", "message"}, 0},
           {{"--who", "command line"}, 2},
           {{"--who", "HART-IP"}, 0},
           {{"--since", "2000-01-01"}, 2},
           {{"--until", "2000-01-01"}, 0},
       }) {
    // The JSON form is counted because each entry carries one "time" key.
    std::vector<std::string> arguments = {"audit", store, "--json"};
    arguments.insert(arguments.end(), c.filters.begin(), c.filters.end());
    const auto filtered = CallDdhost(arguments);
    EXPECT_EQ(filtered.code, 0) << filtered.err;
    std::size_t count = 0;
    // Starting the next search one past each match keeps find from counting the same key twice.
    for (std::size_t at = 0; (at = filtered.out.find("\"time\"", at)) != std::string::npos; ++at) {
      ++count;
    }
    EXPECT_EQ(count, c.entries) << c.filters[0] << " " << c.filters[1] << filtered.out;
  }
  // A date such as 2000-01-01 is accepted as a bound, but a word is refused with code 2.
  const auto bad = CallDdhost({"audit", store, "--since", "yesterday"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--since yesterday: expected a time in UTC"), std::string::npos)
      << bad.err;
  // A path with no store behind it is refused, not listed as empty.
  EXPECT_EQ(CallDdhost({"audit", (folder.path() / "none").string()}).code, 2);
}

TEST(WriteTrail, RecordsARefusedWriteWithItsResponseCode) {
  testing_support::TemporaryFolder folder;
  const std::string store = (folder.path() / "device.store").string();
  // In write protect mode the device refuses the write: recorded, and nothing changed.
  CallDdhost({"edit", "tag", "REFUSED", "--store", store, "--set", "write_protect=1"});
  const auto listed = CallDdhost({"audit", store});
  // The entry shows response code 7 with its text and is marked as refused.
  EXPECT_NE(listed.out.find(": 7 In write protect mode (refused)"), std::string::npos)
      << listed.out << listed.err;
  // The value asked for appears nowhere in the listing, so no change of the tag was recorded.
  EXPECT_EQ(listed.out.find("REFUSED"), std::string::npos) << listed.out;
}

}  // namespace
