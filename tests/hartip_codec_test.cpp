// HART frames and HART-IP messages: what goes out reads back the same, the device's long address
// from its identity, and every way the bytes can be wrong, read without reading past them.

#include <gtest/gtest.h>

#include <vector>

#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/wire/frame.h"

namespace {

using wire::DecodedFrame;
using wire::DecodeFrame;
using wire::EncodeFrame;
using wire::Frame;
using wire::FrameError;
using wire::FrameKind;
using Bytes = std::vector<std::uint8_t>;

// The Tavorin 40 as it leaves the factory: manufacturer 17, device type 83, device id 104017.
const wire::LongAddress kDevice = {0x91, 0x53, 0x01, 0x96, 0x51};

// Tests the HART frame codec and the HART-IP message header codec in both directions. LongRequest
// builds a frame addressed to kDevice, and other helpers vary its kind, address or expansion.
// Encoded frames are changed, cut short or extended by Changed, WithoutLast and Appended to
// produce each decode error. Round trips place 0, 5 or 20 preambles in front and check the counts
// the decoder reports. Fault inputs are copied into vectors of exact size, so that
// AddressSanitizer catches any read past the end. The HART-IP part checks the 8-byte header, the
// limits on its byte count and the five-byte session parameters body.
wire::Frame LongRequest(std::uint8_t command, Bytes data) {
  wire::Frame frame;
  frame.address = kDevice;
  frame.command = command;
  frame.data = std::move(data);
  return frame;
}

// 17 is 0x11, 83 is 0x53 and 104017 is 0x019651, so the address is those bytes in that order.
// kDevice's first byte is 0x91 rather than 0x11, yet SameDevice still holds, while a different
// device id does not.
TEST(HartFrame, LongAddressComesFromTheIdentityAsHart5BuildsIt) {
  EXPECT_EQ(wire::DeviceLongAddress(17, 83, 104017),
            (wire::LongAddress{0x11, 0x53, 0x01, 0x96, 0x51}));
  // Only the low six bits of the manufacturer fit beside the master and burst bits.
  EXPECT_EQ(wire::DeviceLongAddress(0xFF, 0x01, 0xFFFFFF)[0], 0x3F);
  EXPECT_TRUE(wire::SameDevice(kDevice, wire::DeviceLongAddress(17, 83, 104017)));
  EXPECT_FALSE(wire::SameDevice(kDevice, wire::DeviceLongAddress(17, 83, 104018)));
  EXPECT_TRUE(wire::IsBroadcast({0x80, 0, 0, 0, 0}));
  EXPECT_FALSE(wire::IsBroadcast(kDevice));
}

TEST(HartFrame, RequestHasItsBytesInOrderWithTheXorCheckByte) {
  // Command 174 for parameter 1646 (HMIACCESSCODE), sub-index 1.
  const Bytes bytes = wire::EncodeFrame(LongRequest(174, {0x06, 0x6E, 0x01}));
  // Expected layout: delimiter 0x82, the five bytes of kDevice, command 174 (0xAE), byte count 3,
  // then the data. 0x066E is 1646.
  const Bytes head = {0x82, 0x91, 0x53, 0x01, 0x96, 0x51, 0xAE, 0x03, 0x06, 0x6E, 0x01};
  ASSERT_EQ(bytes.size(), head.size() + 1);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // The final byte must equal CheckByte over all 11 bytes before it.
  EXPECT_EQ(bytes.back(), wire::CheckByte(head));
}

struct FrameCase {
  const char* what;
  wire::Frame frame;
};

class FrameRoundTrip : public testing::TestWithParam<FrameCase> {};

// Each frame is encoded once and decoded behind 0, 5 and 20 preambles. length must count only the
// frame's own bytes. 20 preambles is accepted here, while 21 gives TooManyPreambles among the
// fault cases.
TEST_P(FrameRoundTrip, DecodesToTheFrameEncoded) {
  const wire::Frame& frame = GetParam().frame;
  const Bytes bytes = wire::EncodeFrame(frame);
  for (std::size_t preambles : {0, 5, 20}) {
    Bytes sent(preambles, wire::kPreamble);
    sent.insert(sent.end(), bytes.begin(), bytes.end());
    const wire::DecodedFrame decoded = wire::DecodeFrame(sent);
    EXPECT_EQ(decoded.error, wire::FrameError::None) << GetParam().what;
    EXPECT_EQ(decoded.frame, frame) << GetParam().what;
    EXPECT_EQ(decoded.preambles, preambles);
    EXPECT_EQ(decoded.length, bytes.size());
  }
}

wire::Frame ShortCommand0() {
  wire::Frame frame;
  frame.long_address = false;
  // A short frame is built with long_address off, and the low bits of the first address byte give
  // polling address 3.
  frame.address = {0x80 | 3, 0, 0, 0, 0};
  return frame;
}

wire::Frame Reply(Bytes data) {
  wire::Frame frame = LongRequest(13, std::move(data));
  frame.kind = wire::FrameKind::DeviceToMaster;
  return frame;
}

wire::Frame WithExpansion() {
  wire::Frame frame = LongRequest(38, {});
  frame.expansion = {0x01, 0x02, 0x03};
  return frame;
}

wire::Frame Burst() {
  wire::Frame frame = LongRequest(1, {0, 0, 7, 0x44, 0x61, 0, 0});
  frame.kind = wire::FrameKind::Burst;
  // A burst frame also sets kBurstMode in its first address byte, on top of its kind.
  frame.address[0] |= wire::kBurstMode;
  return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRoundTrip,
    testing::Values(FrameCase{"long request without data", LongRequest(0, {})},
                    FrameCase{"long request with data",
                              LongRequest(175, {6, 0x6E, 1, 251, 0, 0, 0, 40})},
                    FrameCase{"short command 0 at polling address 3", ShortCommand0()},
                    FrameCase{"reply", Reply({0, 64, 1, 2, 3})},
                    FrameCase{"255 data bytes", LongRequest(17, Bytes(255, 0xA5))},
                    FrameCase{"three expansion bytes", WithExpansion()},
                    FrameCase{"burst frame", Burst()}));

// 255 data bytes round trip above, but 256 cannot be given in the count. Three expansion bytes
// round trip, but four are refused with length_error.
TEST(HartFrame, RefusesToEncodeWhatNoFrameCarries) {
  EXPECT_THROW(wire::EncodeFrame(LongRequest(17, Bytes(256, 0))), std::length_error);
  wire::Frame frame = LongRequest(0, {});
  frame.expansion = {1, 2, 3, 4};
  EXPECT_THROW(wire::EncodeFrame(frame), std::length_error);
}

struct BadFrame {
  const char* what;
  Bytes bytes;
  wire::FrameError error;
};

// The request from the byte-order test, 12 bytes long: the delimiter is at 0, the byte count at 7
// and the check byte at 11. The fault cases change exactly those positions.
Bytes Valid() {
  return wire::EncodeFrame(LongRequest(174, {0x06, 0x6E, 0x01}));
}

Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

Bytes WithoutLast(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

Bytes Appended(Bytes bytes, std::uint8_t value) {
  bytes.push_back(value);
  return bytes;
}

class FrameFault : public testing::TestWithParam<BadFrame> {};

TEST_P(FrameFault, IsNamedAndReadNoFurtherThanTheBytes) {
  const BadFrame& c = GetParam();
  // A copy of exactly that size, so that AddressSanitizer sees any read past the end.
  const Bytes bytes = c.bytes;
  EXPECT_EQ(wire::DecodeFrame(bytes).error, c.error) << c.what;
  EXPECT_FALSE(wire::Describe(c.error).empty());
}

// A byte count of 9 in place of 3 asks for more data than the 12 bytes hold. Dropping the check
// byte is reported the same way, as DataPastEnd, not Truncated.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFault,
    testing::Values(
        BadFrame{"nothing", {}, wire::FrameError::NoDelimiter},
        BadFrame{"preambles only", Bytes(5, 0xFF), wire::FrameError::NoDelimiter},
        BadFrame{"21 preambles", Appended(Bytes(21, 0xFF), 0x82),
                 wire::FrameError::TooManyPreambles},
        BadFrame{"frame type 3", Changed(Valid(), 0, 0x83), wire::FrameError::UnknownDelimiter},
        BadFrame{"synchronous physical layer", Changed(Valid(), 0, 0x8A),
                 wire::FrameError::UnknownDelimiter},
        BadFrame{"address cut short", Bytes{0x82, 0x91, 0x53}, wire::FrameError::Truncated},
        BadFrame{"no byte count", Bytes{0x82, 0x91, 0x53, 0x01, 0x96, 0x51, 0xAE},
                 wire::FrameError::Truncated},
        BadFrame{"byte count past the end", Changed(Valid(), 7, 0x09),
                 wire::FrameError::DataPastEnd},
        BadFrame{"no check byte", WithoutLast(Valid()), wire::FrameError::DataPastEnd},
        BadFrame{"wrong check byte", Changed(Valid(), 11, 0x00), wire::FrameError::WrongCheckByte},
        BadFrame{"a byte after the frame", Appended(Valid(), 0x00),
                 wire::FrameError::TrailingBytes}));

// Cutting the 12-byte frame at any length from 1 to 11 must give one of only two errors. As the
// fault table shows, that is Truncated for 3 or 7 bytes and DataPastEnd for 11.
TEST(HartFrame, EveryPrefixOfAFrameIsReadAsIncomplete) {
  const Bytes whole = Valid();
  for (std::size_t size = 1; size < whole.size(); ++size) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    const wire::FrameError error = wire::DecodeFrame(prefix).error;
    EXPECT_TRUE(error == wire::FrameError::Truncated || error == wire::FrameError::DataPastEnd)
        << size;
  }
}

// With the check byte zeroed, the decoder still fills in the frame. It reports both the byte it
// found and the byte expected, which is the original byte 11.
TEST(HartFrame, WrongCheckByteStillShowsTheFrameAndBothCheckBytes) {
  const wire::DecodedFrame decoded = wire::DecodeFrame(Changed(Valid(), 11, 0x00));
  EXPECT_EQ(decoded.frame.command, 174);
  EXPECT_EQ(decoded.check_byte, 0x00);
  EXPECT_EQ(decoded.expected_check, Valid()[11]);
}

// The byte count 0x000B is 11, the 8 header bytes plus the 3 body bytes. A body of kMaxMessageSize
// - 7 bytes would make the message one byte over the limit, so encoding throws.
TEST(HartIpMessage, HeaderCarriesEveryFieldBigEndianAndTheWholeLength) {
  const Bytes body = {1, 2, 3};
  const Bytes bytes = hartip::EncodeMessage(hartip::MessageType::Response,
                                            hartip::MessageId::PassThrough, 8, 0x1234, body);
  EXPECT_EQ(bytes, (Bytes{1, 1, 3, 8, 0x12, 0x34, 0x00, 0x0B, 1, 2, 3}));
  const hartip::DecodedMessage decoded = hartip::DecodeMessage(bytes);
  ASSERT_EQ(decoded.error, hartip::MessageError::None);
  EXPECT_EQ(decoded.message.header.type, hartip::MessageType::Response);
  EXPECT_EQ(decoded.message.header.id, hartip::MessageId::PassThrough);
  EXPECT_EQ(decoded.message.header.status, 8);
  EXPECT_EQ(decoded.message.header.sequence, 0x1234);
  EXPECT_EQ(decoded.message.header.byte_count, 11);
  EXPECT_EQ(decoded.message.body, body);
  EXPECT_THROW(hartip::EncodeMessage(hartip::MessageType::Request, hartip::MessageId::PassThrough,
                                     0, 0, Bytes(hartip::kMaxMessageSize - 7, 0)),
               std::length_error);
}

struct BadMessage {
  const char* what;
  Bytes bytes;
  hartip::MessageError error;
};

class MessageFault : public testing::TestWithParam<BadMessage> {};

TEST_P(MessageFault, IsNamed) {
  const Bytes bytes = GetParam().bytes;
  EXPECT_EQ(hartip::DecodeMessage(bytes).error, GetParam().error) << GetParam().what;
}

// Seven bytes are short of the 8-byte header, and a count of 7 is less than the header itself. A
// count of 9 against 8 bytes sent, or 8 against 9 sent, is a mismatch either way. Both a count of
// 0xFFFF and a datagram one byte over kMaxMessageSize are Oversize.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFault,
    testing::Values(BadMessage{"empty", {}, hartip::MessageError::TruncatedHeader},
                    BadMessage{"seven bytes", Bytes{1, 0, 2, 0, 0, 1, 0},
                               hartip::MessageError::TruncatedHeader},
                    BadMessage{"byte count 7", Bytes{1, 0, 2, 0, 0, 1, 0, 7},
                               hartip::MessageError::ByteCountTooSmall},
                    BadMessage{"byte count past the datagram", Bytes{1, 0, 2, 0, 0, 1, 0, 9},
                               hartip::MessageError::LengthMismatch},
                    BadMessage{"byte count short of the datagram", Bytes{1, 0, 2, 0, 0, 1, 0, 8, 0},
                               hartip::MessageError::LengthMismatch},
                    BadMessage{"byte count over the limit", Bytes{1, 0, 3, 0, 0, 1, 0xFF, 0xFF},
                               hartip::MessageError::Oversize},
                    BadMessage{"datagram over the limit", Bytes(hartip::kMaxMessageSize + 1, 0),
                               hartip::MessageError::Oversize}));

// Per this test, the body is one byte for the host type followed by the inactivity timeout as four
// big-endian bytes. Four bytes are too few to decode.
TEST(HartIpMessage, SessionParametersRoundTripAndNeedFiveBytes) {
  const hartip::SessionParameters parameters{hartip::kPrimaryHost, 0x01020304};
  const Bytes body = hartip::EncodeSessionParameters(parameters);
  EXPECT_EQ(body, (Bytes{1, 1, 2, 3, 4}));
  const auto decoded = hartip::DecodeSessionParameters(body);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->inactivity_ms, 0x01020304u);
  EXPECT_FALSE(hartip::DecodeSessionParameters(Bytes{1, 0, 0, 0}));
}

}  // namespace
