// `ddhost scan`: polling addresses on a loop in this process and on a serial line whose clock the
// test drives (an empty line costs one time-out per address), the listing and its JSON, devices
// the component does not describe, and the devices an I/O system lists behind itself.

#include <gtest/gtest.h>

#include <sstream>

#include "frame/dd_data_model.h"
#include "support/ddhost_call.h"
#include "support/serial_line.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/scan.h"
#include "tools/hartio/links/loop_link.h"
#include "tools/hartio/serial/line_timing.h"
#include "tools/hartio/serial/serial_link.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CallDdhost;
using testing_support::Fault;

struct LoopDevice {
  LoopDevice(std::int32_t polling_address, std::int32_t device_id) {
    device.Set("polling_address", host::Variant::Long(polling_address));
    device.Set("device_id", host::Variant::Long(device_id));
  }
  frame::DDDataModel component;
  device::SimulatedDevice device{component};
  device::DeviceResponder responder{device};
};

// Collects what a scan tells as it goes.
struct Told : ddhost::ScanProgress {
  void Polling(std::uint8_t address) override { polled.push_back(address); }
  void Found(const ddhost::FoundDevice& device) override { found.push_back(device); }
  void Unreadable(std::uint8_t address, const std::string&) override {
    unreadable.push_back(address);
  }
  std::vector<std::uint8_t> polled;
  std::vector<ddhost::FoundDevice> found;
  std::vector<std::uint8_t> unreadable;
};

ddhost::DescribedType ThisComponent() {
  ddhost::DescribedType type;
  type.manufacturers = {17};
  type.device_types = {83};
  type.lowest_device_revision = type.highest_device_revision = 5;
  return type;
}

TEST(DdhostScan, ListsTheSimulatedDeviceWhereverItsPollingAddressIs) {
  const auto plain = CallDdhost({"scan"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "address  long address    manufacturer  device type  device id  revisions  tag       "
            "described\n"
            "      0  11 53 01 96 51            17           83     104017  5/5/6/1    FT-4001   "
            "yes\n"
            "1 device at polling addresses 0 to 15 on the loop in this process\n");
  EXPECT_EQ(plain.err, "");

  const auto moved =
      CallDdhost({"scan", "--addresses", "0-63", "--set", "polling_address=12", "--json"});
  ASSERT_EQ(moved.code, 0) << moved.err;
  EXPECT_NE(moved.out.find("\"first_address\": 0,\n  \"last_address\": 63"), std::string::npos)
      << moved.out;
  EXPECT_NE(moved.out.find("\"polling_address\": 12,"), std::string::npos) << moved.out;
  EXPECT_NE(moved.out.find("\"tag\": \"FT-4001\""), std::string::npos);
  EXPECT_NE(moved.out.find("\"described\": true"), std::string::npos);

  const auto none = CallDdhost({"scan", "--addresses", "1-15"});
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(none.out, "0 devices at polling addresses 1 to 15 on the loop in this process\n");

  for (const char* bad : {"16-3", "64", "0-64", "x", "-3", ""}) {
    const auto refused = CallDdhost({"scan", "--addresses", bad});
    EXPECT_EQ(refused.code, ddhost::kExitUsage) << bad;
    EXPECT_NE(refused.err.find("--addresses"), std::string::npos) << refused.err;
  }
}

TEST(DdhostScan, TellsWhichDevicesTheComponentDoesNotDescribe) {
  LoopDevice ours(0, 104017);
  LoopDevice stranger(2, 77);
  stranger.device.Set("device_type", host::Variant::Long(84));
  stranger.device.Set("tag", host::Variant::Text("OTHER"));
  links::LoopLink loop({&ours.responder, &stranger.responder});
  Told told;
  const auto found = ddhost::Scan(loop, {0, 3}, ThisComponent(), told);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(told.polled, (std::vector<std::uint8_t>{0, 1, 2, 3}));
  EXPECT_TRUE(found[0].described);
  EXPECT_FALSE(found[1].described);
  EXPECT_EQ(found[1].identity.device_type, 84);
  EXPECT_EQ(found[1].tag, "OTHER");
  EXPECT_NE(ddhost::ScanLine(found[1]).find("  OTHER     no\n"), std::string::npos)
      << ddhost::ScanLine(found[1]);
}

// A serial line with nobody on it: one try per address, each the time-out after the request.
TEST(DdhostScan, AnEmptySerialLineCostsOneTimeOutPerAddress) {
  testing_support::PtyPair pty;
  testing_support::DrivenClock clock;
  auto port = std::make_unique<serial::TtyPort>(pty.path(), serial::Rts::Auto);
  const serial::TtyPort* ends = port.get();
  serial::SerialOptions options;
  options.timeout = 150ms;
  serial::SerialLink link(std::move(port), options, clock);
  testing_support::ScriptedLine line(
      pty, {}, [ends] { return ends->bytes_sent(); }, [ends] { return ends->bytes_received(); });
  clock.Drive(&line);
  Told told;
  EXPECT_TRUE(ddhost::Scan(link, {0, 15}, ThisComponent(), told).empty());
  EXPECT_EQ(link.counters().tries, 16u);
  const auto per_address =
      std::chrono::duration_cast<std::chrono::milliseconds>(serial::CharacterTimes(10) + 150ms);
  EXPECT_GE(clock.Elapsed(), 16 * per_address);
  EXPECT_LE(clock.Elapsed(), 16 * (per_address + 2ms));
}

// Two devices on a serial line, one whose replies keep arriving damaged at first.
TEST(DdhostScan, FindsEveryDeviceOnASerialLine) {
  LoopDevice first(0, 104017);
  LoopDevice second(3, 9);
  LoopDevice garbled(5, 10);
  testing_support::PtyPair pty;
  testing_support::DrivenClock clock;
  auto port = std::make_unique<serial::TtyPort>(pty.path(), serial::Rts::Auto);
  const serial::TtyPort* ends = port.get();
  serial::SerialLink link(std::move(port), {}, clock);
  testing_support::ScriptedLine line(
      pty, {&first.responder, &second.responder, &garbled.responder},
      [ends] { return ends->bytes_sent(); }, [ends] { return ends->bytes_received(); });
  clock.Drive(&line);
  // The device at 3 answers its poll with a wrong check byte, then cleanly.
  line.Script({Fault::None, Fault::None, Fault::WrongCheckByte});
  Told told;
  const auto found = ddhost::Scan(link, {0, 7}, ThisComponent(), told);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].polling_address, 0);
  EXPECT_EQ(found[1].polling_address, 3);
  EXPECT_EQ(found[1].identity.device_id, 9u);
  EXPECT_EQ(found[2].identity.device_id, 10u);
  EXPECT_EQ(found[1].tag, "FT-4001");
  EXPECT_EQ(link.counters().wrong_check_bytes, 1u);
  EXPECT_TRUE(told.unreadable.empty());
}

// On a terminal a progress line is rewritten in place and cleared before each device's line;
// piped, only the plain lines come.
TEST(DdhostScan, ShowsProgressOnATerminalOnly) {
  LoopDevice device(2, 104017);
  links::LoopLink loop({&device.responder});
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal);
    std::ostringstream out;
    std::ostringstream notes;
    std::ostringstream progress;
    ddhost::ScanPrinter printer(out, notes, terminal ? &progress : nullptr, false, {0, 3}, "L");
    printer.Finish(ddhost::Scan(loop, {0, 3}, ThisComponent(), printer));
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_NE(out.str().find("1 device at polling addresses 0 to 3 on L\n"), std::string::npos);
    const std::string line = "polling address 3 (0 to 3) on L";
    const std::string blank = "\r" + std::string(line.size(), ' ') + "\r";
    const std::string shown = progress.str();
    if (terminal) {
      EXPECT_EQ(shown.rfind("polling address 0 (0 to 3) on L\r", 0), 0u) << shown;
      EXPECT_NE(shown.find("polling address 2 (0 to 3) on L" + blank), std::string::npos);
      // Nothing is left standing once the scan is done.
      EXPECT_EQ(shown.substr(shown.size() - blank.size()), blank);
    } else {
      EXPECT_EQ(shown, "");
    }
    EXPECT_EQ(notes.str(), "");
  }
}

// An I/O system answers command 74 with how many devices it has detected (itself included) and
// command 84 with each one's identity summary; the devices behind it answer by long address.
class IoSystem : public wire::FrameResponder {
 public:
  explicit IoSystem(std::vector<LoopDevice*> behind) : behind_(std::move(behind)) {}
  bool Addressed(const wire::Frame& request) override {
    if (!request.long_address) return (request.address[0] & 0x3F) == 0;
    return wire::SameDevice(request.address, wire::DeviceLongAddress(38, 200, 1));
  }
  std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override {
    switch (command) {
      case 0:
        return std::vector<std::uint8_t>{0, 0, 254, 38, 200, 5, 6, 1, 1, 8, 0, 0, 0, 1};
      case 13:
        return std::vector<std::uint8_t>(2 + 21, 0);
      case 74: {
        const auto count = static_cast<std::uint8_t>(behind_.size() + 1);
        return std::vector<std::uint8_t>{0, 0, 1, 4, 1, 0, count, 1, 0, 3};
      }
      case 84: {
        const std::size_t index = (data[0] << 8) | data[1];
        if (index == 0 || index > behind_.size()) return std::vector<std::uint8_t>{2, 0};
        const wire::LongAddress address = behind_[index - 1]->responder.Address();
        std::vector<std::uint8_t> reply = {
            0,          0,  data[0],    data[1],    1,          static_cast<std::uint8_t>(index),
            0,          17, address[0], address[1], address[2], address[3],
            address[4], 5};
        reply.resize(reply.size() + 32, ' ');
        return reply;
      }
      default:
        return std::vector<std::uint8_t>{64, 0};
    }
  }
  std::uint8_t DeviceStatus() override { return 0; }

 private:
  std::vector<LoopDevice*> behind_;
};

TEST(DdhostScan, ListsTheDevicesBehindAnIoSystem) {
  // Behind the I/O system the devices keep polling address 0 each: only their long addresses
  // tell them apart.
  LoopDevice a(0, 1001);
  LoopDevice b(0, 1002);
  IoSystem system({&a, &b});
  links::LoopLink loop({&system, &a.responder, &b.responder});
  Told told;
  const auto found = ddhost::Scan(loop, {0, 1}, ThisComponent(), told);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].identity.manufacturer, 38);
  EXPECT_FALSE(found[0].described);
  EXPECT_EQ(found[1].sub_device, 1);
  EXPECT_EQ(found[1].identity.device_id, 1001u);
  EXPECT_EQ(found[2].sub_device, 2);
  EXPECT_EQ(found[2].identity.device_id, 1002u);
  EXPECT_TRUE(found[2].described);
  EXPECT_EQ(ddhost::ScanLine(found[2]).substr(0, 9), "    0:2  ");
  const std::string json = ddhost::ScanJson(found, {0, 1}, "x").Dump();
  EXPECT_NE(json.find("\"sub_device\": 2"), std::string::npos) << json;
}

TEST(DdhostScan, ListsADeviceOnceWhenItAlsoAnswersAtItsOwnAddress) {
  LoopDevice a(0, 1001);
  LoopDevice c(3, 1003);
  IoSystem system({&a, &c});
  links::LoopLink loop({&system, &a.responder, &c.responder});
  Told told;
  const auto found = ddhost::Scan(loop, {0, 3}, ThisComponent(), told);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].identity.device_id, 1003u);
  EXPECT_EQ(found[2].sub_device, 2);
  EXPECT_NE(ddhost::ScanSummary(found, {0, 3}, "x").find("3 devices"), std::string::npos);
}

}  // namespace
