// A peer we did not write reads what we send: Wireshark's HART-IP dissector (through tshark)
// decodes the capture of a scripted session (the component's commands and the device's own
// commands 1, 3, 14 and 33), and every field it decodes must be the device's value. Skipped when
// tshark was not found at configure time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/component_module.h"
#include "support/hartip_server.h"
#include "tests/support/hartip_link.h"

namespace {

using namespace hartip;
using Bytes = std::vector<std::uint8_t>;

// Values no factory device has, so that a field read from the wrong place cannot match.
void Prepare(device::SimulatedDevice& device) {
  // Each Set is checked; a failed one ends Prepare at that line, so the values after it keep their
  // factory settings and later field checks fail as well.
  ASSERT_TRUE(device.Set("tag", host::Variant::Text("TSHARK-1")));
  ASSERT_TRUE(device.Set("message", host::Variant::Text("DECODED BY A PEER")));
  ASSERT_TRUE(device.Set("descriptor", host::Variant::Text("CROSS CHECKED")));
  // Three bytes, so that command 16's check can compare it as Hex(0x0A0B0C, 3), which is "0a0b0c".
  ASSERT_TRUE(device.Set("final_assembly_number", host::Variant::Long(0x0A0B0C)));
  // Byte 0 falls in the first run of command 48's device-specific status (bytes 0 to 5), byte 8 is
  // checked through standardized_status_0, and byte 24 ends the second run (bytes 14 to 24).
  ASSERT_TRUE(device.Set("xmtr_specific_status_0", host::Variant::Byte(0x05)));
  ASSERT_TRUE(device.Set("xmtr_specific_status_8", host::Variant::Byte(0x10)));
  ASSERT_TRUE(device.Set("xmtr_specific_status_24", host::Variant::Byte(0x80)));
}

// The fields tshark prints for each response, in this order.
const std::vector<std::string> kFields = {
    "hart_ip.pt.command",
    "hart_ip.pt.response_code",
    "hart_ip.pt.device_status",
    "hart_ip.pt.rsp.expanded_device_type",
    "hart_ip.pt.rsp.req_min_preambles",
    "hart_ip.pt.rsp.hart_univ_rev",
    "hart_ip.pt.rsp.device_rev",
    "hart_ip.pt.rsp.software_rev",
    "hart_ip.pt.rsp.hardrev_and_physical_signal",
    "hart_ip.pt.rsp.flags",
    "hart_ip.pt.rsp.device_id",
    "hart_ip.pt.rsp.message",
    "hart_ip.pt.rsp.tag",
    "hart_ip.pt.rsp.descriptor",
    "hart_ip.pt.rsp.day",
    "hart_ip.pt.rsp.month",
    "hart_ip.pt.rsp.year",
    "hart_ip.pt.rsp.final_assembly_number",
    "hart_ip.pt.rsp.device_sp_status",
    "hart_ip.pt.rsp.ext_device_status",
    "hart_ip.pt.rsp.device_op_mode",
    "hart_ip.pt.rsp.standardized_status_0",
    "hart_ip.pt.rsp.standardized_status_1",
    "hart_ip.pt.rsp.analog_channel_saturated",
    "hart_ip.pt.rsp.standardized_status_2",
    "hart_ip.pt.rsp.standardized_status_3",
    "hart_ip.pt.rsp.analog_channel_fixed",
    "hart_ip.pt.payload",
    "hart_ip.pt.rsp.pv_loop_current",
    "hart_ip.pt.rsp.pv_units",
    "hart_ip.pt.rsp.pv",
    "hart_ip.pt.rsp.sv_units",
    "hart_ip.pt.rsp.sv",
    "hart_ip.pt.rsp.tv_units",
    "hart_ip.pt.rsp.tv",
    "hart_ip.pt.rsp.qv_units",
    "hart_ip.pt.rsp.qv",
    "hart_ip.pt.rsp.transducer_serail_number",
    "hart_ip.pt.rsp.transducer_limit_min_span_units",
    "hart_ip.pt.rsp.upper_transducer_limit",
    "hart_ip.pt.rsp.lower_transducer_limit",
    "hart_ip.pt.rsp.minimum_span",
    "hart_ip.pt.rsp.slot0_device_var",
    "hart_ip.pt.rsp.slot0_units",
    "hart_ip.pt.rsp.slot0_device_var_value",
    "hart_ip.pt.rsp.slot1_device_var",
    "hart_ip.pt.rsp.slot1_units",
    "hart_ip.pt.rsp.slot1_device_var_value",
    "hart_ip.pt.rsp.slot2_device_var",
    "hart_ip.pt.rsp.slot2_units",
    "hart_ip.pt.rsp.slot2_device_var_value",
    "hart_ip.pt.rsp.slot3_device_var",
    "hart_ip.pt.rsp.slot3_units",
    "hart_ip.pt.rsp.slot3_device_var_value",
};

using Decoded = std::map<std::string, std::string>;  // field -> text, present fields only

// Every pass-through response of the capture, as tshark decodes it.
std::vector<Decoded> DecodeResponses(const std::string& capture, Transport transport,
                                     std::uint16_t port) {
#ifdef TSHARK_PROGRAM
  // -d makes tshark dissect the server's port, whichever it is, as HART-IP. -Y keeps only messages
  // of type 1 and id 3. -E occurrence=a prints every occurrence of a field, and the aggregator
  // joins repeats with commas, which is why command 48's status shows a comma.
  std::string command = std::string(TSHARK_PROGRAM) + " -n -r '" + capture + "' -d " +
                        (transport == Transport::Udp ? "udp" : "tcp") +
                        ".port==" + std::to_string(port) +
                        ",hart_ip -Y 'hart_ip.message_type==1 && hart_ip.message_id==3' -T fields"
                        " -E separator=/t -E occurrence=a -E aggregator=,";
  // Fields are added in kFields order, so column i of every output line belongs to kFields[i], and
  // the parser below walks the same vector.
  for (const std::string& field : kFields) command += " -e " + field;
  // tshark's diagnostics are discarded so that only field rows reach the pipe.
  command += " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  // An empty result makes the size assertion in the test fail rather than crash.
  if (pipe == nullptr) return {};
  std::string output;
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
  // A nonzero exit status is reported, but whatever output was read is still parsed.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  std::vector<Decoded> responses;
  std::istringstream lines(output);
  // tshark prints one line per packet that passed the filter.
  for (std::string line; std::getline(lines, line);) {
    Decoded decoded;
    std::size_t start = 0;
    for (const std::string& field : kFields) {
      // The last column has no tab after it; find gives npos there, and min clamps it so that
      // field takes the rest of the line.
      const std::size_t end = std::min(line.find('\t', start), line.size());
      std::string text = line.substr(start, end - start);
      while (!text.empty() && text.back() == ' ') text.pop_back();  // padded texts
      // Empty columns are left out of the map, so count() tells whether the dissector decoded a
      // field and at() throws for one it did not.
      if (!text.empty()) decoded[field] = text;
      start = end + 1;
    }
    responses.push_back(decoded);
  }
  return responses;
#else
  (void)capture, (void)transport, (void)port;
  return {};
#endif
}

// Base 0 accepts tshark's hex text as well as decimal: "0x4b" and "75" both give 75.
unsigned Number(const std::string& text) {
  return static_cast<unsigned>(std::stoul(text, nullptr, 0));
}

// Bytes printed as hex, with or without separators.
std::string HexDigits(const std::string& text) {
  // Only hex digits are kept, lowercased, so "0A:0B:0C" becomes "0a0b0c" and compares with Hex's
  // output.
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += static_cast<char>(std::tolower(c));
  }
  return digits;
}

std::string Hex(std::uint32_t value, int bytes) {
  char text[16];
  // The width is 2*bytes digits, zero-padded and lowercase: Hex(5, 1) is "05". It is a minimum, so
  // Hex(0x1234, 1) still gives "1234".
  std::snprintf(text, sizeof text, "%0*x", 2 * bytes, value);
  return text;
}

// Each test runs once per transport; the transport decides both the client's socket and tshark's
// -d decode rule.
class WiresharkReadsOurSession : public testing::TestWithParam<Transport> {};

TEST_P(WiresharkReadsOurSession, EveryDecodedFieldIsTheDevicesValue) {
#ifndef TSHARK_PROGRAM
  // Without tshark the test is skipped here, and DecodeResponses compiles to a function that
  // returns nothing.
  GTEST_SKIP() << "tshark was not found when the build was configured";
#endif
  testing_support::TemporaryFolder folder;
  const std::string capture = (folder.path() / "session.pcap").string();
  testing_support::HartIpServer server({}, Prepare);
  // Command 33 asks for four transmitter variables: mass flow, density, temperature, totalizer.
  const Bytes variables = {2, 7, 9, 100};
  // Command 0 is listed once; the link sends it twice, which the size check below counts.
  const std::vector<int> script = {0, 1, 3, 12, 13, 14, 15, 16, 33, 48, 38};
  {
    // The braces end the link's life before the server stops and the capture file is read.
    ClientOptions options;
    options.transport = GetParam();
    options.port = server.port();
    options.timeout = std::chrono::milliseconds(2000);
    options.pcap_path = capture;
    HartIpLink link(options);
    for (int command : script) {
      // Only command 33 carries request data, the four variable codes; every other command goes
      // out empty. The first failing command stops the test.
      ASSERT_TRUE(link.Answer(command, command == 33 ? variables : Bytes{})) << command;
    }
  }
  server.Stop();
  device::SimulatedDevice& device = server.device();
  // Device values are read after the session, so any value the session changed is the one
  // compared.
  auto value = [&](const char* name) { return static_cast<unsigned>(device.Get(name).ToNumber()); };
  auto text = [&](const char* name) { return device.Get(name).AsText(); };

  const std::vector<Decoded> responses = DecodeResponses(capture, GetParam(), server.port());
  // Command 0 goes out twice: in a short frame at the polling address, then in a long frame.
  ASSERT_EQ(responses.size(), script.size() + 1);
  // Keyed by command number: the later command 0 response overwrites the earlier, so identity
  // comes from the long-frame reply.
  std::map<unsigned, Decoded> by_command;
  for (const Decoded& decoded : responses) {
    ASSERT_TRUE(decoded.count("hart_ip.pt.command"));
    EXPECT_EQ(decoded.at("hart_ip.pt.response_code"), "0");
    by_command[Number(decoded.at("hart_ip.pt.command"))] = decoded;
  }

  const Decoded& identity = by_command[0];
  // The expanded type puts the manufacturer in the high byte: manufacturer 0x11 and type 0x22 give
  // 0x1122.
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.expanded_device_type")),
            value("manufacturer_id") << 8 | value("device_type"));
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.req_min_preambles")), value("request_preambles"));
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.hart_univ_rev")), value("universal_revision"));
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.device_rev")), value("transmitter_revision"));
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.software_rev")), value("software_revision"));
  // Hardware revision sits above three bits of signaling code: revision 5 with code 0 gives 40.
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.hardrev_and_physical_signal")),
            value("hardware_revision") << 3 | value("physical_signaling_code"));
  EXPECT_EQ(Number(identity.at("hart_ip.pt.rsp.flags")), value("device_flags"));
  EXPECT_EQ(HexDigits(identity.at("hart_ip.pt.rsp.device_id")), Hex(value("device_id"), 3));

  // operator[] yields an empty string for a missing field, which then fails against the device's
  // message.
  EXPECT_EQ(by_command[12]["hart_ip.pt.rsp.message"], text("message"));

  const Decoded& tag = by_command[13];
  EXPECT_EQ(tag.at("hart_ip.pt.rsp.tag"), text("tag"));
  EXPECT_EQ(tag.at("hart_ip.pt.rsp.descriptor"), text("descriptor"));
  const std::string date = text("date");  // YYYY-MM-DD
  // The date text is YYYY-MM-DD: day at offset 8, month at 5, year at 0. The decoded year is an
  // offset from 1900.
  EXPECT_EQ(Number(tag.at("hart_ip.pt.rsp.day")), Number(date.substr(8, 2)));
  EXPECT_EQ(Number(tag.at("hart_ip.pt.rsp.month")), Number(date.substr(5, 2)));
  EXPECT_EQ(Number(tag.at("hart_ip.pt.rsp.year")) + 1900, Number(date.substr(0, 4)));

  // Wireshark lays command 15 out as HART 7 has it, one byte longer than ours, so it shows the
  // data as a payload: the codes and the two range values lie where this device puts them.
  const std::string output = HexDigits(by_command[15].at("hart_ip.pt.payload"));
  // 17 bytes give 34 hex digits: three one-byte codes (digits 0-5), upper range (6-13), lower
  // range (14-21), time constant (22-29), write protect (30-31) and distributor (32-33).
  ASSERT_EQ(output.size(), 2u * 17);
  EXPECT_EQ(output.substr(0, 2), Hex(value("ALARMSELECTCODEDUMMY"), 1));
  EXPECT_EQ(output.substr(2, 2), Hex(value("transfer_function"), 1));
  EXPECT_EQ(output.substr(4, 2), Hex(75, 1));  // the range values' unit: kg/h
  // Hex prints the float's bits most significant byte first, so this matches the payload only when
  // the value went out big-endian.
  auto single = [](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Hex(bits, 4);
  };
  EXPECT_EQ(output.substr(6, 8),
            single(static_cast<float>(device.Get("UPPERRANGEVALDUMMY").ToNumber())));
  EXPECT_EQ(output.substr(14, 8),
            single(static_cast<float>(device.Get("LOWERRANGEVALDUMMY").ToNumber())));
  EXPECT_EQ(output.substr(22, 8),
            single(static_cast<float>(device.Get("CURROUTPTIMECONST").ToNumber())));
  EXPECT_EQ(output.substr(30, 2), Hex(value("write_protect"), 1));
  EXPECT_EQ(output.substr(32, 2), Hex(value("private_label_distributor"), 1));

  EXPECT_EQ(HexDigits(by_command[16].at("hart_ip.pt.rsp.final_assembly_number")),
            Hex(value("final_assembly_number"), 3));

  // The primary variable in kg/h (75), the dynamic variables and the loop current.
  const auto near = [](const std::string& shown, double expected) {
    // The tolerance is relative above 1 and absolute below it: 0.065 for 6500, 1e-5 near zero,
    // which absorbs float rounding in tshark's text.
    return std::fabs(std::stod(shown) - expected) <= 1e-5 * std::max(1.0, std::fabs(expected));
  };
  const double mass_flow = device.Get("MEASVARMASSFLOW").ToNumber();
  EXPECT_EQ(Number(by_command[1].at("hart_ip.pt.rsp.pv_units")), 75u);
  EXPECT_TRUE(near(by_command[1].at("hart_ip.pt.rsp.pv"), mass_flow));
  const Decoded& dynamic = by_command[3];
  EXPECT_TRUE(near(dynamic.at("hart_ip.pt.rsp.pv_loop_current"),
                   device.Get("CURROUTPNOMINALCURR").ToNumber()));
  // Each entry gives the dynamic-variable slot, the unit code expected for it, and the device
  // variable whose value it must show.
  const std::vector<std::tuple<const char*, unsigned, const char*>> dynamic_variables = {
      {"pv", 75, "MEASVARMASSFLOW"},
      {"sv", 61, "TOTSUM1"},
      {"tv", 92, "MEASVARDENSITY"},
      {"qv", 32, "MEASVARTEMPERATURE"}};
  for (const auto& [slot, unit, variable] : dynamic_variables) {
    const std::string prefix = std::string("hart_ip.pt.rsp.") + slot;
    EXPECT_EQ(Number(dynamic.at(prefix + "_units")), unit) << slot;
    EXPECT_TRUE(near(dynamic.at(prefix), device.Get(variable).ToNumber())) << slot;
  }

  // The sensor's limits in the primary variable's unit.
  const Decoded& transducer = by_command[14];
  // The transducer serial number is expected to equal the three-byte device id.
  EXPECT_EQ(HexDigits(transducer.at("hart_ip.pt.rsp.transducer_serail_number")),
            Hex(value("device_id"), 3));
  EXPECT_EQ(Number(transducer.at("hart_ip.pt.rsp.transducer_limit_min_span_units")), 75u);
  EXPECT_TRUE(near(transducer.at("hart_ip.pt.rsp.upper_transducer_limit"), 6500));
  EXPECT_TRUE(near(transducer.at("hart_ip.pt.rsp.lower_transducer_limit"), -6500));
  EXPECT_TRUE(near(transducer.at("hart_ip.pt.rsp.minimum_span"), 65));

  // Command 33: each variable asked for, with its code and unit.
  const Decoded& slots = by_command[33];
  // Listed in the same order as the request's codes {2, 7, 9, 100}, so entry i pairs with slot i.
  const std::vector<std::pair<unsigned, const char*>> slot_units = {
      {75, "MEASVARMASSFLOW"}, {92, "MEASVARDENSITY"}, {32, "MEASVARTEMPERATURE"}, {61, "TOTSUM1"}};
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const std::string prefix = "hart_ip.pt.rsp.slot" + std::to_string(i);
    EXPECT_EQ(Number(slots.at(prefix + "_device_var")), variables[i]) << i;
    EXPECT_EQ(Number(slots.at(prefix + "_units")), slot_units[i].first) << i;
    EXPECT_TRUE(
        near(slots.at(prefix + "_device_var_value"), device.Get(slot_units[i].second).ToNumber()))
        << i;
  }

  // Command 48's 25 status bytes, in the dissector's HART 7 names.
  const Decoded& status = by_command[48];
  std::string expected_specific;
  // Bytes 0 to 5 form the first occurrence of device_sp_status and bytes 14 to 24 the second,
  // which tshark joins with a comma. With Prepare's values the string starts "05" and ends "80".
  for (int i : {0, 1, 2, 3, 4, 5}) {
    expected_specific += Hex(value(("xmtr_specific_status_" + std::to_string(i)).c_str()), 1);
  }
  expected_specific += ",";
  for (int i = 14; i <= 24; ++i) {
    expected_specific += Hex(value(("xmtr_specific_status_" + std::to_string(i)).c_str()), 1);
  }
  std::string decoded_specific = status.at("hart_ip.pt.rsp.device_sp_status");
  // tshark separates the bytes of each occurrence with colons; removing them leaves the form built
  // above.
  std::erase(decoded_specific, ':');
  EXPECT_EQ(decoded_specific, expected_specific);
  // Bytes 6 to 13 each decode as a field of their own; with Prepare's values,
  // standardized_status_0 (byte 8) must read 16.
  const std::vector<std::pair<const char*, int>> single_bytes = {
      {"hart_ip.pt.rsp.ext_device_status", 6},         {"hart_ip.pt.rsp.device_op_mode", 7},
      {"hart_ip.pt.rsp.standardized_status_0", 8},     {"hart_ip.pt.rsp.standardized_status_1", 9},
      {"hart_ip.pt.rsp.analog_channel_saturated", 10}, {"hart_ip.pt.rsp.standardized_status_2", 11},
      {"hart_ip.pt.rsp.standardized_status_3", 12},    {"hart_ip.pt.rsp.analog_channel_fixed", 13}};
  for (const auto& [field, index] : single_bytes) {
    EXPECT_EQ(Number(status.at(field)),
              value(("xmtr_specific_status_" + std::to_string(index)).c_str()))
        << field;
  }
}

// UDP runs first, then TCP; each gets its own server, capture and tshark pass.
INSTANTIATE_TEST_SUITE_P(Transports, WiresharkReadsOurSession,
                         testing::Values(Transport::Udp, Transport::Tcp));

}  // namespace
