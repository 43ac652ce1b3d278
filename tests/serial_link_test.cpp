// The serial link's data-link layer over a pseudo-terminal pair, with the line and its devices
// played by the test on a clock that the link's waits drive: silence, noise before and after a
// reply, a wrong check byte, a cut reply, slow bytes, frames of another master and of a bursting
// device, a request the device received damaged, preambles, and a second device on the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "frame/dd_data_model.h"
#include "support/serial_line.h"
#include "tools/hartio/links/addressed_device.h"
#include "tools/hartio/serial/line_devices.h"
#include "tools/hartio/serial/line_timing.h"
#include "tools/hartio/serial/serial_link.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace {

using namespace std::chrono_literals;
using serial::LinkCounters;
using testing_support::DrivenClock;
using testing_support::Fault;
using testing_support::PtyPair;
using testing_support::ScriptedLine;

// A simulated device as it sits on a line: its own component, values and polling address.
struct LineDevice {
  // polling_address and device_id are set as device values. The two-device test below reads the id
  // back through command 0 at each device's polling address.
  explicit LineDevice(std::int32_t polling_address = 0, std::int32_t device_id = 104017) {
    device.Set("polling_address", host::Variant::Long(polling_address));
    device.Set("device_id", host::Variant::Long(device_id));
  }
  // Members are initialised in declaration order, so component must come before the device built
  // on it, and the device before its responder.
  frame::DDDataModel component;
  device::SimulatedDevice device{component};
  device::DeviceResponder responder{device};
};

// A serial link on the host's end of a pseudo-terminal, and the line at the other end.
class LinkOnLine {
 public:
  // Only the responders' addresses are kept, so every LineDevice passed in must outlive this
  // object.
  explicit LinkOnLine(std::vector<LineDevice*> devices, serial::SerialOptions options = {}) {
    std::vector<wire::FrameResponder*> responders;
    for (LineDevice* device : devices) responders.push_back(&device->responder);
    // The raw pointer is taken before ownership moves into the link, so the line's callbacks can
    // still read the port's byte counts.
    auto port = std::make_unique<serial::TtyPort>(pty_.path(), options.rts);
    port_ = port.get();
    // The path is set on the options as well, so the link's error texts name the pseudo-terminal,
    // as the serial:/dev/pts/N pattern in the last test shows.
    options.path = pty_.path();
    link_ = std::make_unique<serial::SerialLink>(std::move(port), options, clock_);
    // The line gets callbacks for the bytes the port has sent and received, to tell how far the
    // link has got with writing and reading.
    line_ = std::make_unique<ScriptedLine>(
        pty_, responders, [this] { return port_->bytes_sent(); },
        [this] { return port_->bytes_received(); });
    // The clock is hooked to the line only after the link, built on clock_, and the line both
    // exist.
    clock_.Drive(line_.get());
  }

  serial::SerialLink& link() { return *link_; }
  // Hands the link over (to an AddressedDevice); the line and the clock stay here.
  std::unique_ptr<serial::SerialLink> TakeLink() { return std::move(link_); }
  ScriptedLine& line() { return *line_; }
  DrivenClock& clock() { return clock_; }

 private:
  // Members are destroyed in reverse order, so line_ and link_ go before clock_ and pty_, and
  // neither outlives the terminal or the clock it uses.
  PtyPair pty_;
  DrivenClock clock_;
  // This pointer does not own the port; link_ owns it.
  const serial::TtyPort* port_ = nullptr;
  std::unique_ptr<serial::SerialLink> link_;
  std::unique_ptr<ScriptedLine> line_;
};

// The default polling address 0 matches the default of LineDevice.
wire::Frame Command0(std::uint8_t polling_address = 0) {
  return links::ShortRequest(polling_address, wire::kReadUniqueIdentifier);
}

// Each case gets a fresh device and line. Silence, a wrong check byte, a cut reply and a damaged
// request each cost one extra try. Noise, slow bytes, another master's frame and a burst frame are
// read past within the same try. So "three faults in a row" means three spoiled tries plus the
// good one, 4.
TEST(SerialLink, GetsTheReplyThroughEveryFaultTheLineCanHave) {
  struct Case {
    const char* what;
    std::vector<Fault> faults;
    std::uint64_t tries;
    LinkCounters counted;  // the counters that must be as given; the rest stay 0
  };
  // Counted starts from a default LinkCounters and applies a setter, so each case names only its
  // non-zero counters.
  const auto Counted = [](auto set) {
    LinkCounters counters;
    set(counters);
    return counters;
  };
  const std::vector<Case> cases = {
      {"a clean line", {}, 1, {}},
      {"silence, then the reply", {Fault::Silence}, 2, Counted([](auto& c) {
         c.silent_tries = 1;
       })},
      {"noise before the reply", {Fault::NoiseBefore}, 1, Counted([](auto& c) {
         c.noise_bytes = 6;
       })},
      {"a wrong check byte", {Fault::WrongCheckByte}, 2, Counted([](auto& c) {
         c.wrong_check_bytes = 1;
       })},
      {"a reply cut short", {Fault::Cut}, 2, Counted([](auto& c) { c.cut_frames = 1; })},
      {"slow bytes within the gap", {Fault::SlowBytes}, 1, {}},
      {"the secondary master's reply first", {Fault::OtherMasterFirst}, 1, Counted([](auto& c) {
         c.other_frames = 1;
       })},
      {"a burst frame first", {Fault::BurstFirst}, 1, Counted([](auto& c) { c.burst_frames = 1; })},
      {"the device received the request damaged", {Fault::DamagedRequest}, 2, Counted([](auto& c) {
         c.communication_errors = 1;
       })},
      {"three faults in a row",
       {Fault::Cut, Fault::Silence, Fault::WrongCheckByte},
       4,
       Counted([](auto& c) {
         c.cut_frames = 1;
         c.silent_tries = 1;
         c.wrong_check_bytes = 1;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineDevice device;
    LinkOnLine line({&device});
    line.line().Script(c.faults);
    const links::Transaction transaction = line.link().Transact(Command0());
    // The ASSERT stops the case before a missing reply is dereferenced.
    ASSERT_TRUE(transaction.reply);
    EXPECT_TRUE(wire::ReadIdentity(transaction.reply->data));
    const LinkCounters& counters = line.link().counters();
    EXPECT_EQ(counters.tries, c.tries);
    EXPECT_EQ(counters.replies, 1u);
    EXPECT_EQ(counters.silent_tries, c.counted.silent_tries);
    EXPECT_EQ(counters.wrong_check_bytes, c.counted.wrong_check_bytes);
    EXPECT_EQ(counters.cut_frames, c.counted.cut_frames);
    EXPECT_EQ(counters.communication_errors, c.counted.communication_errors);
    EXPECT_EQ(counters.burst_frames, c.counted.burst_frames);
    EXPECT_EQ(counters.other_frames, c.counted.other_frames);
    EXPECT_EQ(counters.noise_bytes, c.counted.noise_bytes);
  }
}

// The noise left on the line after the first reply must be skipped by the second transaction
// without a retry: 2 tries for 2 transactions, with the 6 noise bytes counted.
TEST(SerialLink, NoiseAfterAReplyDoesNotDisturbTheNextOne) {
  LineDevice device;
  LinkOnLine line({&device});
  line.line().Script({Fault::NoiseAfter});
  ASSERT_TRUE(line.link().Transact(Command0()).reply);
  ASSERT_TRUE(line.link().Transact(Command0()).reply);
  EXPECT_EQ(line.link().counters().tries, 2u);
  EXPECT_EQ(line.link().counters().noise_bytes, 6u);
}

// With a 20 ms gap and the line's slow bytes 25 ms apart, each slow reply pauses longer than the
// gap and is counted as cut. The two cut replies plus a clean third try give 3 tries.
TEST(SerialLink, APauseLongerThanTheGapCutsTheReply) {
  LineDevice device;
  serial::SerialOptions options;
  options.gap = 20ms;
  LinkOnLine line({&device}, options);
  line.line().slow_gap = 25ms;
  line.line().Script({Fault::SlowBytes, Fault::SlowBytes});
  ASSERT_TRUE(line.link().Transact(Command0()).reply);
  EXPECT_EQ(line.link().counters().cut_frames, 2u);
  EXPECT_EQ(line.link().counters().tries, 3u);
}

// Slow bytes within the gap take their time: every byte of the reply, 30 ms apart.
TEST(SerialLink, WaitsForSlowBytesAsLongAsTheyKeepComing) {
  LineDevice device;
  LinkOnLine line({&device});
  line.line().Script({Fault::SlowBytes});
  const links::Transaction transaction = line.link().Transact(Command0());
  ASSERT_TRUE(transaction.reply);
  // 5 preambles and the reply's frame.
  const std::size_t bytes = 5 + wire::EncodeFrame(*transaction.reply).size();
  // A reply of B bytes sent 30 ms apart spans B-1 pauses, so at least (B-1)·30 ms pass. The
  // request and the rest of the exchange add more, hence EXPECT_GE.
  EXPECT_GE(line.clock().Elapsed(), static_cast<int>(bytes - 1) * 30ms);
}

// Four replies with a wrong check byte use up every try. heard is true because something came
// back. tried gives the count of tries, the time-out, and each kind of spoiled reply with its
// count, in the plural for 4.
TEST(SerialLink, SaysWhatItTriedWhenNoReplyCanBeRead) {
  LineDevice device;
  LinkOnLine line({&device});
  line.line().Script(std::vector<Fault>(4, Fault::WrongCheckByte));
  const links::Transaction damaged = line.link().Transact(Command0());
  EXPECT_FALSE(damaged.reply);
  EXPECT_TRUE(damaged.heard);
  EXPECT_EQ(damaged.tried, "4 tries of 303 ms (4 replies with a wrong check byte)");

  // The same link runs a second script. The two silent tries do not appear in the summary; only
  // spoiled replies are listed, in the singular for 1.
  line.line().Script({Fault::Cut, Fault::DamagedRequest, Fault::Silence, Fault::Silence});
  const links::Transaction mixed = line.link().Transact(Command0());
  EXPECT_FALSE(mixed.reply);
  EXPECT_EQ(mixed.tried,
            "4 tries of 303 ms (1 reply cut short, 1 reply telling that the request arrived "
            "damaged)");
}

// With no device on the line, every try ends in silence. heard stays false and the summary holds
// only the tries and the time-out.
TEST(SerialLink, SilenceCostsOneTimeOutPerTry) {
  LinkOnLine line({});
  const links::Transaction all = line.link().Transact(Command0());
  EXPECT_FALSE(all.reply);
  EXPECT_FALSE(all.heard);
  EXPECT_EQ(all.tried, "4 tries of 303 ms");
  // Each try: 10 bytes on the line (5 preambles, a short frame of 5 bytes), then the time-out.
  const auto per_try = serial::CharacterTimes(10) + 303ms;
  // The lower bound rounds per_try down to whole milliseconds. The upper bound allows 2 ms of
  // slack per try.
  EXPECT_GE(line.clock().Elapsed(),
            4 * std::chrono::duration_cast<std::chrono::milliseconds>(per_try));
  EXPECT_LE(line.clock().Elapsed(), 4 * (per_try + 2ms));

  const auto before = line.clock().Elapsed();
  // OneTryIfSilent stops after a single silent try. The try counter goes from 4 to 5, showing
  // exactly one more try.
  const links::Transaction once =
      line.link().Transact(Command0(), links::Persistence::OneTryIfSilent);
  EXPECT_EQ(once.tried, "1 try of 303 ms");
  EXPECT_LE(line.clock().Elapsed() - before, per_try + 2ms);
  EXPECT_EQ(line.link().counters().tries, 5u);
}

// Before any reply, the link uses 5 preambles. Once command 0 has answered, it knows that device's
// long address and uses the 9 the device asks for on long requests to that address. With preambles
// fixed at 12 in the options, 12 is used instead of the device's 9.
TEST(SerialLink, SendsThePreamblesTheDeviceAsksFor) {
  LineDevice device;
  device.device.Set("request_preambles", host::Variant::Long(9));
  LinkOnLine line({&device});
  const wire::Frame identify = Command0();
  EXPECT_EQ(line.link().PreamblesFor(identify), 5u);
  const links::Transaction reply = line.link().Transact(identify);
  ASSERT_TRUE(reply.reply);
  const wire::LongAddress address = wire::ReadIdentity(reply.reply->data)->long_address;
  EXPECT_EQ(line.link().PreamblesFor(links::LongRequest(address, 13)), 9u);
  // A short frame, and another device, still get the five of a master that knows nothing yet.
  EXPECT_EQ(line.link().PreamblesFor(identify), 5u);
  wire::LongAddress other = address;
  // Flipping the low bit of byte 4 gives an address that differs from the device's in one bit
  // only.
  other[4] ^= 1;
  EXPECT_EQ(line.link().PreamblesFor(links::LongRequest(other, 13)), 5u);

  serial::SerialOptions fixed;
  fixed.preambles = 12;
  LinkOnLine fixed_line({&device}, fixed);
  ASSERT_TRUE(fixed_line.link().Transact(identify).reply);
  EXPECT_EQ(fixed_line.link().PreamblesFor(links::LongRequest(address, 13)), 12u);
}

// The device end sends the preambles its device asks for itself, as command 59 sets them.
TEST(LineDevices, ReplyWithThePreamblesTheDeviceSends) {
  // LineDevices is fed raw request bytes through Take, with no link or terminal, and returns each
  // reply's bytes.
  LineDevice device;
  // Unlocked, so that it takes command 59.
  device.device.Set("HMISTATELOCKING", host::Variant::Long(1));
  serial::LineDevices line({&device.responder});
  // Builds a request the way the link sends one: 5 preamble bytes, then the encoded frame.
  const auto Request = [](const wire::Frame& frame) {
    std::vector<std::uint8_t> bytes(5, wire::kPreamble);
    const std::vector<std::uint8_t> encoded = wire::EncodeFrame(frame);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return bytes;
  };
  // Counts the leading preamble bytes up to the first other byte.
  const auto PreamblesOf = [](const std::vector<std::uint8_t>& reply) {
    return static_cast<std::size_t>(
        std::find_if(reply.begin(), reply.end(),
                     [](std::uint8_t b) { return b != wire::kPreamble; }) -
        reply.begin());
  };
  auto replies = line.Take(Request(Command0()));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(PreamblesOf(replies[0]), 5u);
  const wire::LongAddress address = device.responder.Address();
  // Command 59 is sent to the device's long address with data 9. A first reply data byte of 0
  // shows that the device took it.
  replies = line.Take(Request(links::LongRequest(address, 59, {9})));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(wire::DecodeFrame(std::span(replies[0]).subspan(PreamblesOf(replies[0]))).frame.data[0],
            0);
  replies = line.Take(Request(Command0()));
  ASSERT_EQ(replies.size(), 1u);
  // The next command 0 reply now starts with the 9 preambles the device was set to send.
  EXPECT_EQ(PreamblesOf(replies[0]), 9u);
}

// Two devices share the line, at polling addresses 0 and 3. Command 0 at each address must return
// that device's own id. Nothing sits at polling address 1, so one silent try there gives no reply.
TEST(SerialLink, TwoDevicesOnTheLineAnswerEachAtItsOwnAddress) {
  LineDevice first(0, 104017);
  LineDevice second(3, 5);
  LinkOnLine line({&first, &second});
  for (const auto& [polling, id] : {std::pair{0, 104017}, std::pair{3, 5}}) {
    const links::Transaction reply =
        line.link().Transact(Command0(static_cast<std::uint8_t>(polling)));
    ASSERT_TRUE(reply.reply) << polling;
    EXPECT_EQ(wire::ReadIdentity(reply.reply->data)->device_id, static_cast<std::uint32_t>(id));
  }
  EXPECT_FALSE(line.link().Transact(Command0(1), links::Persistence::OneTryIfSilent).reply);
  // By long address, each device answers for itself only.
  links::AddressedDevice second_device(line.TakeLink(), 3);
  EXPECT_EQ(second_device.identity().device_id, 5u);
  const auto tag = second_device.Answer(13, {});
  ASSERT_TRUE(tag);
  EXPECT_EQ((*tag)[0], 0);
  // answered counts only the replies the line's devices sent, so the silent poll at address 1 adds
  // nothing to the 4.
  EXPECT_EQ(line.line().counters().answered, 4u);
}

// Building an AddressedDevice at a polling address with no device must throw LinkError; reaching
// FAIL means it was built. The error names the polling address, the port and the tries. The regex
// allows any terminal number.
TEST(SerialLink, NamesTheAddressWhereNothingAnswers) {
  LineDevice device;
  LinkOnLine line({&device});
  try {
    links::AddressedDevice nobody(line.TakeLink(), 5);
    FAIL() << "a device answered at polling address 5";
  } catch (const wire::LinkError& error) {
    EXPECT_TRUE(std::regex_match(
        error.what(),
        std::regex(
            R"(no answer at polling address 5 on serial:/dev/pts/\d+ after 4 tries of 303 ms)")))
        << error.what();
  }
}

}  // namespace
