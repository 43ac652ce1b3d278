// The HART byte encoding of every variable type and size, and of command frames.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "host/variable.h"
#include "tools/hartio/wire/field_codec.h"
#include "tools/hartio/wire/value_codec.h"

namespace {

using host::TypeCode;
using host::Variant;
using wire::WireType;
using Bytes = std::vector<std::uint8_t>;

// Turns a TypeCode into the plain number that the first member of wire::WireType holds, so each
// case can be written as {Code(TypeCode::X), size}.
constexpr std::int32_t Code(TypeCode code) {
  return static_cast<std::int32_t>(code);
}

// One codec case. Encoding `value` as `type` must give exactly `bytes`. Decoding those bytes must
// give back `value`, or `decoded` when the codec changes the value's kind or precision.
struct RoundTrip {
  const char* what;
  wire::WireType type;
  Variant value;
  Bytes bytes;
  Variant decoded;  // empty: decodes to `value`
};

class CodecRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTrip, EncodesToTheBytesAndDecodesBack) {
  const RoundTrip& c = GetParam();
  Bytes out;
  // Encode reports success with an empty string and failure with a message naming the problem, as
  // the refusal cases below show.
  ASSERT_EQ(wire::Encode(c.type, c.value, out), "") << c.what;
  EXPECT_EQ(out, c.bytes) << c.what;
  // A float case is written with size 0, yet it still takes 4 bytes. So WireSize, not the declared
  // size, gives the width on the wire.
  EXPECT_EQ(wire::WireSize(c.type), c.bytes.size()) << c.what;
  // `decoded` covers the cases where the decoded value differs from the input. A Long encoded as a
  // float comes back as a Single. A Double 0.1 comes back as 0.1F. Lowercase packed ASCII comes
  // back in capitals.
  EXPECT_EQ(wire::Decode(c.type, out), c.decoded.IsEmpty() ? c.value : c.decoded) << c.what;
}

// Numbers go out most significant byte first. For example, 104017 = 0x01·65536 + 0x96·256 + 0x51,
// giving {0x01, 0x96, 0x51}. Texts are padded with blanks, and decoding drops the padding: "V1.06"
// in 6 bytes decodes back without the trailing blank. A date is day, month and year minus 1900, so
// 2024 is sent as 124.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndSize, CodecRoundTrip,
    testing::Values(
        RoundTrip{"float 1.5",
                  {Code(TypeCode::Float), 0},
                  Variant::Single(1.5F),
                  {0x3F, 0xC0, 0x00, 0x00}},
        RoundTrip{"float -2 from a long",
                  {Code(TypeCode::Float), 0},
                  Variant::Long(-2),
                  {0xC0, 0x00, 0x00, 0x00},
                  Variant::Single(-2.0F)},
        RoundTrip{"float 0.1 from a double keeps single precision",
                  {Code(TypeCode::Float), 0},
                  Variant::Double(0.1),
                  {0x3D, 0xCC, 0xCC, 0xCD},
                  Variant::Single(0.1F)},
        RoundTrip{"integer 1 byte -1", {Code(TypeCode::Integer), 1}, Variant::Long(-1), {0xFF}},
        RoundTrip{"integer 1 byte -128", {Code(TypeCode::Integer), 1}, Variant::Long(-128), {0x80}},
        RoundTrip{
            "integer 2 bytes -2", {Code(TypeCode::Integer), 2}, Variant::Long(-2), {0xFF, 0xFE}},
        RoundTrip{"unsigned 1 byte 255", {Code(TypeCode::Unsigned), 1}, Variant::Long(255), {0xFF}},
        RoundTrip{"unsigned 3 bytes 16777215",
                  {Code(TypeCode::Unsigned), 3},
                  Variant::Long(16777215),
                  {0xFF, 0xFF, 0xFF}},
        RoundTrip{"unsigned 3 bytes 104017",
                  {Code(TypeCode::Unsigned), 3},
                  Variant::Long(104017),
                  {0x01, 0x96, 0x51}},
        RoundTrip{"unsigned 4 bytes",
                  {Code(TypeCode::Unsigned), 4},
                  Variant::Long(0x01020304),
                  {0x01, 0x02, 0x03, 0x04}},
        RoundTrip{"enumerated 1 byte", {Code(TypeCode::Enumerated), 1}, Variant::Long(251), {0xFB}},
        RoundTrip{"enumerated 2 bytes 3600",
                  {Code(TypeCode::Enumerated), 2},
                  Variant::Long(3600),
                  {0x0E, 0x10}},
        RoundTrip{"enumerated from an integral double",
                  {Code(TypeCode::Enumerated), 1},
                  Variant::Double(6.0),
                  {0x06},
                  Variant::Long(6)},
        RoundTrip{
            "bit-enumerated 1 byte", {Code(TypeCode::BitEnumerated), 1}, Variant::Long(65), {0x41}},
        RoundTrip{
            "index 2 bytes 1646", {Code(TypeCode::Index), 2}, Variant::Long(1646), {0x06, 0x6E}},
        RoundTrip{"ASCII pads with blanks",
                  {Code(TypeCode::Ascii), 6},
                  Variant::Text("V1.06"),
                  {'V', '1', '.', '0', '6', ' '}},
        RoundTrip{"ASCII empty", {Code(TypeCode::Ascii), 2}, Variant::Text(""), {' ', ' '}},
        RoundTrip{"packed ASCII 8",
                  {Code(TypeCode::PackedAscii), 8},
                  Variant::Text("ABCDEFGH"),
                  {0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8}},
        RoundTrip{"packed ASCII pads with blanks",
                  {Code(TypeCode::PackedAscii), 4},
                  Variant::Text("A"),
                  {0x06, 0x08, 0x20}},
        RoundTrip{"packed ASCII capitalises",
                  {Code(TypeCode::PackedAscii), 4},
                  Variant::Text("ft-1"),
                  {0x19, 0x4B, 0x71},
                  Variant::Text("FT-1")},
        RoundTrip{"date", {Code(TypeCode::Date), 3}, Variant::Text("2024-03-15"), {15, 3, 124}},
        RoundTrip{"date in a leap year",
                  {Code(TypeCode::Date), 3},
                  Variant::Text("2000-02-29"),
                  {29, 2, 100}}));

// Packed ASCII puts 4 characters in 3 bytes, so 16 characters take 12 bytes and 32 take 24.
TEST(Codec, PackedAsciiOfSixteenAndThirtyTwoCharactersRoundTrips) {
  for (const std::int32_t size : {16, 32}) {
    std::string text;
    // Each character comes from 0x20 + (i·7) % 64, which stays within the packed ASCII range 0x20
    // to 0x5F. Trailing blanks are then removed, because decoding drops padding blanks and would
    // not return them.
    for (std::int32_t i = 0; i < size; ++i) text.push_back(static_cast<char>(0x20 + (i * 7) % 64));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const wire::WireType type{Code(TypeCode::PackedAscii), size};
    Bytes out;
    ASSERT_EQ(wire::Encode(type, Variant::Text(text), out), "");
    EXPECT_EQ(out.size(), static_cast<std::size_t>(size) * 3 / 4);
    EXPECT_EQ(wire::Decode(type, out), Variant::Text(text));
  }
}

// INFINITY must keep its float bit pattern instead of being refused as out of range. A NaN is
// checked with isnan because NaN never compares equal to itself.
TEST(Codec, FloatKeepsSpecialBitPatterns) {
  const wire::WireType type{Code(TypeCode::Float), 0};
  Bytes out;
  ASSERT_EQ(wire::Encode(type, Variant::Double(INFINITY), out), "");
  EXPECT_EQ(out, (Bytes{0x7F, 0x80, 0x00, 0x00}));
  const Bytes nan{0x7F, 0xC0, 0x00, 0x00};
  EXPECT_TRUE(std::isnan(wire::Decode(type, nan).AsSingle()));
}

// One value that Encode must refuse, with the exact message it must return.
struct Refused {
  const char* what;
  wire::WireType type;
  Variant value;
  const char* problem;
};

class CodecRefusal : public testing::TestWithParam<Refused> {};

TEST_P(CodecRefusal, NamesWhatIsWrongAndWritesNothing) {
  const Refused& c = GetParam();
  // The buffer starts with one byte in it. The test then shows that a refused value neither clears
  // the buffer nor appends a partial encoding.
  Bytes out{0xAA};
  EXPECT_EQ(wire::Encode(c.type, c.value, out), c.problem) << c.what;
  EXPECT_EQ(out, Bytes{0xAA}) << c.what;
}

// The range in each message follows from the size. One unsigned byte allows 0 to 255, three allow
// 0 to 2^24−1 = 16777215, and one signed byte allows −128 to 127. Only the float gets a width for
// size 0; an enumeration of size 0 is refused, and the message gives its numeric type code.
INSTANTIATE_TEST_SUITE_P(
    ValuesOutsideTheirType, CodecRefusal,
    testing::Values(
        Refused{"no value", {Code(TypeCode::Float), 0}, Variant(), "no value"},
        Refused{"text for a float",
                {Code(TypeCode::Float), 0},
                Variant::Text("x"),
                "expected a number"},
        Refused{"float overflow",
                {Code(TypeCode::Float), 0},
                Variant::Double(1e39),
                "outside the range of a 4-byte float"},
        Refused{"fraction for an enumeration",
                {Code(TypeCode::Enumerated), 1},
                Variant::Double(1.5),
                "expected a whole number"},
        Refused{"unsigned 256",
                {Code(TypeCode::Unsigned), 1},
                Variant::Long(256),
                "outside 0 to 255 (1 byte)"},
        Refused{"negative unsigned",
                {Code(TypeCode::Unsigned), 3},
                Variant::Long(-1),
                "outside 0 to 16777215 (3 bytes)"},
        Refused{"integer 128",
                {Code(TypeCode::Integer), 1},
                Variant::Long(128),
                "outside -128 to 127 (1 byte)"},
        Refused{"index 65536",
                {Code(TypeCode::Index), 2},
                Variant::Long(65536),
                "outside 0 to 65535 (2 bytes)"},
        Refused{
            "number for ASCII", {Code(TypeCode::Ascii), 16}, Variant::Long(1), "expected a text"},
        Refused{"ASCII too long",
                {Code(TypeCode::Ascii), 2},
                Variant::Text("abc"),
                "3 characters, at most 2 fit"},
        Refused{"ASCII control character",
                {Code(TypeCode::Ascii), 4},
                Variant::Text("a\tb"),
                "only printable ASCII characters can be sent"},
        Refused{"packed ASCII too long",
                {Code(TypeCode::PackedAscii), 8},
                Variant::Text("ABCDEFGHI"),
                "9 characters, at most 8 fit"},
        Refused{"packed ASCII without the character",
                {Code(TypeCode::PackedAscii), 8},
                Variant::Text("a~b"),
                "character '~' cannot be sent in packed ASCII (capitals, digits, blank and "
                "punctuation only)"},
        Refused{"date in another form",
                {Code(TypeCode::Date), 3},
                Variant::Text("15.03.2024"),
                "expected a date YYYY-MM-DD"},
        Refused{"date that does not exist",
                {Code(TypeCode::Date), 3},
                Variant::Text("2023-02-29"),
                "no such date"},
        Refused{"date before 1900",
                {Code(TypeCode::Date), 3},
                Variant::Text("1899-12-31"),
                "a date's year must lie from 1900 to 2155"},
        Refused{"type without a size",
                {Code(TypeCode::Enumerated), 0},
                Variant::Long(1),
                "type 4 of size 0 cannot be sent"}));

// Builds a field that takes its value from the named variable. A nonzero `mask` places that value
// within the masked bits of a shared byte.
wire::Field Reference(const char* name, wire::WireType type, std::int32_t mask = 0) {
  wire::Field field;
  field.variable = name;
  field.type = type;
  field.mask = mask;
  return field;
}

// Builds a field that always sends `value` and names no variable. The frame test shows it takes
// one byte.
wire::Field Constant(std::int32_t value) {
  wire::Field field;
  field.constant = true;
  field.value = value;
  return field;
}

TEST(FrameCodec, MaskedItemsShareOneByteAndConstantsTakeOne) {
  const wire::WireType byte{Code(TypeCode::Unsigned), 1};
  // Masks 0xF8 and 0x07 cover one byte between them, so the two fields share it.
  const std::vector<wire::Field> fields = {Constant(254),
                                           Reference("hardware_revision", byte, 0xF8),
                                           Reference("physical_signaling_code", byte, 0x07),
                                           Reference("device_id", {Code(TypeCode::Unsigned), 3})};
  // EncodeFields asks this callback for the value of each variable field. Every field other than
  // the two masked ones gets the 3-byte device_id value.
  const auto value_of = [](const wire::Field& field) {
    if (field.variable == "hardware_revision") return Variant::Long(3);
    if (field.variable == "physical_signaling_code") return Variant::Long(5);
    return Variant::Long(0x010203);
  };
  Bytes out;
  ASSERT_FALSE(wire::EncodeFields(fields, value_of, out));
  // Each masked value is shifted to its mask's lowest set bit. 3 under 0xF8 becomes 3 << 3 = 24, 5
  // under 0x07 stays 5, and the shared byte is 24 | 5 = 29.
  EXPECT_EQ(out, (Bytes{254, (3 << 3) | 5, 0x01, 0x02, 0x03}));
  // FieldsSize counts the shared byte once: 1 + 1 + 3 = 5.
  EXPECT_EQ(wire::FieldsSize(fields), out.size());
  std::vector<Variant> values;
  // Decoding returns one value per field, the constant included, and shifts each masked value back
  // down.
  ASSERT_FALSE(wire::DecodeFields(fields, out, values));
  EXPECT_EQ(values, (std::vector<Variant>{Variant::Long(254), Variant::Long(3), Variant::Long(5),
                                          Variant::Long(0x010203)}));
}

// EncodeFields and DecodeFields return nothing on success. On failure they return a result whose
// `message` explains it.
TEST(FrameCodec, RefusesWhatItCannotCarry) {
  const wire::WireType byte{Code(TypeCode::Unsigned), 1};
  Bytes out;
  // Mask 0x07 holds three bits, so only 0 to 7 fit and 8 is refused.
  const auto too_wide = wire::EncodeFields(
      std::vector{Reference("a", byte, 0x07)}, [](const wire::Field&) { return Variant::Long(8); },
      out);
  ASSERT_TRUE(too_wide);
  EXPECT_EQ(too_wide->message, "expected a whole number from 0 to 7");

  // A default Field is neither a constant nor a reference to a variable, so it is refused before
  // its value would be used.
  wire::Field unresolved;
  const auto nothing = wire::EncodeFields(
      std::vector{unresolved}, [](const wire::Field&) { return Variant::Long(1); }, out);
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->message, "the data item names no variable");

  std::vector<Variant> values;
  // A float needs 4 bytes, but the frame holds only 3.
  const auto short_frame = wire::DecodeFields(
      std::vector{Reference("a", {Code(TypeCode::Float), 0})}, Bytes{1, 2, 3}, values);
  ASSERT_TRUE(short_frame);
  EXPECT_EQ(short_frame->message, "the frame ends early");
}

}  // namespace
