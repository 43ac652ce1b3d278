// `ddhost explain` for the device's own commands (units by the device's texts, transmitter
// variables by their variables, the response codes' texts), the reply of an array-member read by
// the sub-index it echoes, and the HART-IP statuses of negotiation.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/ddhost_call.h"
#include "support/live_device.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/wire/frame.h"

namespace {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FloatBytes;

// Writes two uppercase hex digits per byte with no separators; for example, {0x91, 0x0A} gives
// "910A". Each pair buffer holds two digits and the terminating nul.
std::string HexOf(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    text += pair;
  }
  return text;
}

// A long frame of the factory device: a request from the primary master, or its reply.
std::string FrameHex(std::uint8_t command, Bytes data, bool reply) {
  // The same five-byte long address is used in every case, so only the command, the direction and
  // the data vary.
  wire::Frame frame;
  frame.kind = reply ? wire::FrameKind::DeviceToMaster : wire::FrameKind::MasterToDevice;
  frame.address = {0x91, 0x53, 0x01, 0x96, 0x51};
  frame.command = command;
  frame.data = std::move(data);
  // Encoded and written as hex, which is the form `ddhost explain` takes as its argument.
  return HexOf(wire::EncodeFrame(frame));
}

// One explain case. Each expected text is searched for after the end of the previous match, so the
// order of the fields is checked as well as their presence.
struct ExplainCase {
  const char* what;
  std::string hex;
  std::vector<std::string> lines;  // each must appear, in this order
};

// Lets the test framework name a failing parameter by its label instead of printing its bytes.
void PrintTo(const ExplainCase& c, std::ostream* out) {
  *out << c.what;
}

class ExplainOwn : public testing::TestWithParam<ExplainCase> {};

TEST_P(ExplainOwn, ShowsEveryFieldWithItsMeaning) {
  const ExplainCase& c = GetParam();
  const auto outcome = testing_support::CallDdhost({"explain", c.hex});
  // Output is checked only after a successful exit; on failure, standard error is shown.
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  std::size_t at = 0;
  for (const std::string& line : c.lines) {
    const std::size_t found = outcome.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << "\"" << line << "\" in\n" << outcome.out;
    // After a miss, the position stays at the last match, so the lines that follow are still
    // checked.
    if (found != std::string::npos) at = found + line.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplainOwn,
    testing::Values(
        ExplainCase{"command 1's reply",
                    FrameHex(1, Concat({{0, 0, 75}, FloatBytes(900)}), true),
                    {"1 the device's own read_primary_variable", "response_code", "0 Success",
                     "pv_units", "4B", "75 kg/h", "pv", "44 61 00 00", "900"}},
        ExplainCase{"command 3's reply",
                    FrameHex(3,
                             Concat({{0, 0},
                                     FloatBytes(8),
                                     {75},
                                     FloatBytes(900),
                                     {61},
                                     FloatBytes(1523.4F),
                                     {92},
                                     FloatBytes(998.2F),
                                     {32},
                                     FloatBytes(20.5F)}),
                             true),
                    {"loop_current", "8", "pv_units", "75 kg/h", "sv_units", "61 kg", "sv",
                     "1523.4", "tv_units", "92 kg/m³", "qv_units", "32 °C"}},
        ExplainCase{"command 33's request",
                    FrameHex(33, {2, 7}, false),
                    {"33 the device's own read_transmitter_variables", "variable_code",
                     "2 -> MEASVARMASSFLOW", "variable_code", "7 -> MEASVARDENSITY"}},
        ExplainCase{"a refusal of command 35",
                    FrameHex(35, {11, 0x08}, true),
                    {"response_code", "11 Upper range value too high", "device_status",
                     "Analog output 1 and its digital representation are in fixed mode"}},
        ExplainCase{
            "command 14: a value that does not apply, a unit without a code",
            FrameHex(
                14,
                Concat({{0, 0, 1, 2, 3, 253}, {0x7F, 0xA0, 0, 0}, FloatBytes(0), FloatBytes(1)}),
                true),
            {"limits_units", "253 special", "upper_transducer_limit", "not applicable"}},
        ExplainCase{"a request longer than its layout",
                    FrameHex(59, {8, 9}, false),
                    {"response_preambles", "8", "(extra)", "09"}},
        ExplainCase{
            "command 174's reply for sub-index 3",
            FrameHex(174, {0, 0, 0x00, 0x02, 3, 0xFB, 0x48}, true),
            {"varIdx13", "2 -> HWBLOCKTABLEENTRY3", "varSubIdx", "HWBLOCKTABLEENTRY3", "72"}},
        ExplainCase{"command 174's reply for sub-index 4",
                    FrameHex(174, {0, 0, 0x00, 0x02, 4, 0xFB, 0x4C}, true),
                    {"varIdx14", "HWBLOCKTABLEENTRY4", "76"}},
        ExplainCase{"a version the server does not speak",
                    HexOf(hartip::EncodeMessage(hartip::MessageType::Response,
                                                hartip::MessageId::SessionInitiate, 14, 1,
                                                Bytes{1, 0, 0, 0xEA, 0x60})),
                    {"status", "14 version not supported", "inactivity timer", "60000 ms"}},
        ExplainCase{"a message id the server does not serve",
                    HexOf(hartip::EncodeMessage(hartip::MessageType::Response,
                                                static_cast<hartip::MessageId>(128), 64, 1, {})),
                    {"status", "64 not implemented"}}));

}  // namespace
